#pragma once

#include "core/KeyVocabulary.h"
#include "widgets/Prompts.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QWidget>

class QMenu;

namespace trellick {

class KeyExplainerWindow;
class KeyShape;
class ScriptDocument;

// The line of `config` that binds `key` (the same search the map paints
// from: `bind "<key>"`, any case), without its line end; empty when none.
QString bindingLine(QStringView config, QStringView key);

// The bound-keys map `form2`: a keyboard and a mouse whose key shapes show
// which keys the config document already binds. Its context menu explains a
// key and saves or prints the map.
class KeyMapWindow : public QWidget
{
    Q_OBJECT
public:
    static inline const QColor InUse = QColor(255, 0, 255);
    static inline const QColor Free = QColor(255, 255, 255);

    KeyMapWindow(const ScriptDocument *config, const ScriptDocument *autoexec, Prompts &prompts,
                 QWidget *parent = nullptr);

    // Colours every shape from one refresh; shapes keep their colours until
    // the next one.
    void paint(const trellick::BoundKeys &bound);
    KeyShape *shape(const QString &name) const;
    // Frames the shapes of `key` (console name, any case) and no others;
    // an empty or unknown name clears the frame.
    void highlightKey(const QString &key);

    // What pressing and releasing `key` sends, in the explainer window.
    void explainKey(const QString &key);
    KeyExplainerWindow *explainer() const;
    // Save as PNG through the save dialog; print through the print dialog.
    void savePicture();
    void printMap();

signals:
    // The user closes the window (it is hidden, not destroyed).
    void closing();
    // A free key was clicked on the map.
    void freeKeyPicked(const QString &key);
    // Any key was clicked on the map, free or bound.
    void keyClicked(const QString &key);

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildKeys(int pitch);
    void buildLegend(int pitch, int top);
    void onShapeClicked(KeyShape *shape);
    QString explanationTip(const QString &key) const;
    void popUpMenu(KeyShape *shape, const QPoint &globalPos);

    const ScriptDocument *m_config;
    const ScriptDocument *m_autoexec;
    Prompts &m_prompts;
    QPointer<KeyExplainerWindow> m_explainer;
    FileDialogState m_pictureDialog;
    QHash<KeyShape *, int> m_keyOfShape;
    QRect m_keyboardOutline;
    QRect m_mouseOutline;
    int m_separatorX = 0;
};

} // namespace trellick
