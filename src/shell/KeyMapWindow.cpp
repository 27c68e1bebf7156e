/*
 * Draws a keyboard and mouse as KeyShape widgets placed from the Places table, each mapped to its
 * index in keyVocabulary, or to -1 when no key claims its shape name. One RowLabel per keyboard
 * row paints the captions over the shapes, and paintEvent draws the outlines and separator. paint
 * colours the mapped shapes from a BoundKeys. Later clicks read that colour, while tooltips and
 * the "What does this key do?" entry read the config and autoexec texts as they are at that
 * moment. The context menu also saves the map as a PNG or prints it through Prompts.
 */
#include "shell/KeyMapWindow.h"

#include "core/KeyExplainer.h"
#include "core/LineFormats.h"
#include "core/ScriptDocument.h"
#include "core/TextSearch.h"
#include "shell/KeyExplainerWindow.h"
#include "shell/KeyShape.h"
#include "shell/MapSheet.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>

namespace trellick {

namespace {

// Where a shape sits, in key pitches from the keyboard's top left corner.
struct ShapePlace {
    // Must match a shape name in keyVocabulary for the shape to stand for a key; unmatched shapes
    // stay unmapped and are never recoloured.
    const char *shape;
    const char *caption; // printed by its row label; none for the mouse
    int row;             // 0 to 5 on the keyboard, -1 on the mouse
    double x, y, w, h;
};

// Row tops; the extra quarter pitch after row 0 sets the function keys apart.
constexpr double R0 = 0, R1 = 1.25, R2 = 2.25, R3 = 3.25, R4 = 4.25, R5 = 5.25;
constexpr double Nav = 15.5; // first column of the navigation block

const ShapePlace Places[] = {
    {"escape", "esc", 0, 0, R0, 1, 1},
    {"f1", "F1", 0, 1.5, R0, 1, 1}, {"f2", "F2", 0, 2.5, R0, 1, 1},
    {"f3", "F3", 0, 3.5, R0, 1, 1}, {"f4", "F4", 0, 4.5, R0, 1, 1},
    {"f5", "F5", 0, 5.75, R0, 1, 1}, {"f6", "F6", 0, 6.75, R0, 1, 1},
    {"f7", "F7", 0, 7.75, R0, 1, 1}, {"f8", "F8", 0, 8.75, R0, 1, 1},
    {"f9", "F9", 0, 10, R0, 1, 1}, {"f10", "F10", 0, 11, R0, 1, 1},
    {"f11", "F11", 0, 12, R0, 1, 1}, {"f12", "F12", 0, 13, R0, 1, 1},
    {"pause", "Ps", 0, Nav + 2, R0, 1, 1},

    {"tilda", "`", 1, 0, R1, 1, 1},
    {"one", "1", 1, 1, R1, 1, 1}, {"two", "2", 1, 2, R1, 1, 1}, {"three", "3", 1, 3, R1, 1, 1},
    {"four", "4", 1, 4, R1, 1, 1}, {"five", "5", 1, 5, R1, 1, 1}, {"six", "6", 1, 6, R1, 1, 1},
    {"seven", "7", 1, 7, R1, 1, 1}, {"eight", "8", 1, 8, R1, 1, 1}, {"nine", "9", 1, 9, R1, 1, 1},
    {"zero", "0", 1, 10, R1, 1, 1}, {"minus", "-", 1, 11, R1, 1, 1}, {"plus", "=", 1, 12, R1, 1, 1},
    {"backspace", "Bckspc", 1, 13, R1, 2, 1},
    {"insert", "In", 1, Nav, R1, 1, 1}, {"home", "H", 1, Nav + 1, R1, 1, 1}, {"pgup", "Up", 1, Nav + 2, R1, 1, 1},

    {"tab", "Tab", 2, 0, R2, 1.5, 1},
    {"keyq", "Q", 2, 1.5, R2, 1, 1}, {"keyw", "W", 2, 2.5, R2, 1, 1}, {"keye", "E", 2, 3.5, R2, 1, 1},
    {"keyr", "R", 2, 4.5, R2, 1, 1}, {"keyt", "T", 2, 5.5, R2, 1, 1}, {"keyy", "Y", 2, 6.5, R2, 1, 1},
    {"keyu", "U", 2, 7.5, R2, 1, 1}, {"keyi", "I", 2, 8.5, R2, 1, 1}, {"keyo", "O", 2, 9.5, R2, 1, 1},
    {"keyp", "P", 2, 10.5, R2, 1, 1}, {"leftbracket", "[", 2, 11.5, R2, 1, 1},
    {"rightbracket", "]", 2, 12.5, R2, 1, 1}, {"enter1", "Enter", 2, 13.5, R2, 1.5, 1},
    {"delete", "Dl", 2, Nav, R2, 1, 1}, {"end", "E", 2, Nav + 1, R2, 1, 1}, {"pgdown", "Dn", 2, Nav + 2, R2, 1, 1},

    {"keya", "A", 3, 1.75, R3, 1, 1}, {"keys", "S", 3, 2.75, R3, 1, 1}, {"keyd", "D", 3, 3.75, R3, 1, 1},
    {"keyf", "F", 3, 4.75, R3, 1, 1}, {"keyg", "G", 3, 5.75, R3, 1, 1}, {"keyh", "H", 3, 6.75, R3, 1, 1},
    {"keyj", "J", 3, 7.75, R3, 1, 1}, {"keyk", "K", 3, 8.75, R3, 1, 1}, {"keyl", "L", 3, 9.75, R3, 1, 1},
    {"semicolon", ";", 3, 10.75, R3, 1, 1}, {"atsign", "'", 3, 11.75, R3, 1, 1},
    {"hash", "\\", 3, 12.75, R3, 1, 1}, {"enter2", "", 3, 13.75, R3, 1.25, 1},

    {"shift", "Shift", 4, 0, R4, 2.25, 1},
    {"keyz", "Z", 4, 2.25, R4, 1, 1}, {"keyx", "X", 4, 3.25, R4, 1, 1}, {"keyc", "C", 4, 4.25, R4, 1, 1},
    {"keyv", "V", 4, 5.25, R4, 1, 1}, {"keyb", "B", 4, 6.25, R4, 1, 1}, {"keyn", "N", 4, 7.25, R4, 1, 1},
    {"keym", "M", 4, 8.25, R4, 1, 1}, {"comma", ",", 4, 9.25, R4, 1, 1}, {"fullstop", ".", 4, 10.25, R4, 1, 1},
    {"forwardslash", "/", 4, 11.25, R4, 1, 1}, {"shift2", "Shift", 4, 12.25, R4, 2.75, 1},
    {"uparrow", "U", 4, Nav + 1, R4, 1, 1},

    {"ctrl", "Ctrl", 5, 0, R5, 1.5, 1}, {"alt", "Alt", 5, 1.5, R5, 1.5, 1},
    {"space", "Space Bar", 5, 3, R5, 9, 1}, {"alt2", "Alt", 5, 12, R5, 1.5, 1},
    {"ctrl2", "Ctrl", 5, 13.5, R5, 1.5, 1},
    {"leftarrow", "L", 5, Nav, R5, 1, 1}, {"downarrow", "D", 5, Nav + 1, R5, 1, 1},
    {"rightarrow", "R", 5, Nav + 2, R5, 1, 1},

    {"mouse1", nullptr, -1, 19.8, 0.6, 1.1, 1.9}, {"mouse2", nullptr, -1, 21.8, 0.6, 1.1, 1.9},
    {"wheelup", nullptr, -1, 21.0, 0.6, 0.7, 0.6}, {"mouse3", nullptr, -1, 21.0, 1.25, 0.7, 0.6},
    {"wheeldown", nullptr, -1, 21.0, 1.9, 0.7, 0.6},
};

// The right side of the three-column navigation block, 15.5 + 3 pitches.
constexpr double KeyboardRight = Nav + 3;
constexpr double MouseLeft = 19.5, MouseRight = 23.2, MouseBottom = 5.0;
constexpr int Margin = 8;

// One row of key captions printed over the key shapes.
class RowLabel : public QLabel
{
public:
    struct Caption {
        QString text;
        QRect rect; // in this label's coordinates
    };
    // The joined text gives the label a text of its own, but paintEvent draws each caption in its
    // own rect instead; mouse events pass through to the shapes below.
    RowLabel(const QList<Caption> &captions, QWidget *parent) : QLabel(parent), m_captions(captions)
    {
        QStringList texts;
        for (const Caption &c : captions)
            texts << c.text;
        setText(texts.join(QLatin1Char(' ')));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(Qt::black);
        for (const Caption &c : m_captions)
            p.drawText(c.rect, Qt::AlignCenter, c.text);
    }

private:
    QList<Caption> m_captions;
};

const QString InUseText = QStringLiteral("Key is Already in Use");
const QString AvailableText = QStringLiteral("Key is Available for Binding");

QRect placeRect(const ShapePlace &place, int pitch)
{
    // At pitch 17 the gap is 2, so f1 at x 1.5 gets the rect (34, 8, 15, 15); the gap keeps
    // neighbours at least a pixel apart.
    const int gap = qMax(1, pitch / 8);
    return QRect(Margin + qRound(place.x * pitch), Margin + qRound(place.y * pitch),
                 qRound(place.w * pitch) - gap, qRound(place.h * pitch) - gap);
}

} // namespace

QString bindingLine(QStringView config, QStringView key)
{
    return findLine(config, lines::keySearchKey(key.toString())).toString();
}

KeyMapWindow::KeyMapWindow(const ScriptDocument *config, const ScriptDocument *autoexec, Prompts &prompts,
                           QWidget *parent)
    : QWidget(parent, Qt::Window), m_config(config), m_autoexec(autoexec), m_prompts(prompts)
{
    m_pictureDialog.title = QStringLiteral("Save Map as Picture");
    m_pictureDialog.fileName = QStringLiteral("bound_keys.png");
    m_pictureDialog.filter = QStringLiteral("PNG Images (*.png)");
    setObjectName(QStringLiteral("form2"));
    setWindowTitle(QStringLiteral("Bound Keys/Mouse Buttons"));
    // Key pitch in pixels: 17 at 96 dpi, 25 at 144 dpi, never under 14.
    const int pitch = qMax(14, 17 * logicalDpiX() / 96);
    // Only a picture of the key list: the free keys are the entries of the
    // main window's key drop-down, which the keyboard reaches.
    setAccessibleDescription(QStringLiteral("Keys bound in the config file; the free keys are listed in "
                                            "the main window's Bind to list"));
    buildKeys(pitch);
    // buildLegend must come after buildKeys, since it places the legend under m_keyboardOutline
    // and sizes the window from m_mouseOutline.
    buildLegend(pitch, m_keyboardOutline.bottom() + Margin);
}

void KeyMapWindow::buildKeys(int pitch)
{
    // A later key naming the same shape replaces the earlier one in this hash, so each shape maps
    // to one key.
    QHash<QString, int> keyOfShapeName;
    const auto &keys = keyVocabulary();
    for (int i = 0; i < keys.size(); ++i) {
        for (const QString &shape : keys[i].shapes)
            keyOfShapeName.insert(shape, i);
    }

    QList<RowLabel::Caption> rows[6];
    for (const ShapePlace &place : Places) {
        auto *shape = new KeyShape(QString::fromLatin1(place.shape), this);
        shape->setFillColor(Free);
        shape->setGeometry(placeRect(place, pitch));
        // The filter gives each shape its tooltip and context menu.
        shape->installEventFilter(this);
        const int key = keyOfShapeName.value(shape->objectName(), -1);
        m_keyOfShape.insert(shape, key);
        if (key >= 0) {
            shape->setAccessibleName(keys[key].name);
            shape->setAccessibleDescription(AvailableText);
        }
        connect(shape, &KeyShape::clicked, this, [this, shape] { onShapeClicked(shape); });
        // Only keyboard places with a non-empty caption get a row caption; the mouse places have
        // none.
        if (place.row >= 0 && place.caption && *place.caption)
            rows[place.row].append({QString::fromLatin1(place.caption), shape->geometry()});
    }
    // Holds while buildKeys runs once, since each place adds one new shape to the map.
    Q_ASSERT(m_keyOfShape.size() == int(std::size(Places)));

    // Starts a quarter pitch above and left of the margin and is 19 pitches wide and 6.75 high; at
    // pitch 17 that is (4, 4, 323, 115).
    m_keyboardOutline = QRect(Margin - pitch / 4, Margin - pitch / 4, qRound((KeyboardRight + 0.5) * pitch),
                              qRound((R5 + 1.5) * pitch));
    // At pitch 17 the separator stands at x 334, and the mouse outline is (340, 8, 66, 85).
    m_separatorX = Margin + qRound((MouseLeft - 0.35) * pitch);
    m_mouseOutline = QRect(Margin + qRound(MouseLeft * pitch), Margin,
                           qRound((MouseRight - MouseLeft + 0.2) * pitch), qRound(MouseBottom * pitch));

    QFont captionFont = font();
    // At pitch 17 this is 153 / 20 = 7 pixels, the floor; at 25 it is 11.
    captionFont.setPixelSize(qMax(7, pitch * 9 / 20));
    for (int r = 0; r < 6; ++r) {
        // Every row from 0 to 5 needs at least one captioned place in Places; the row's first
        // caption gives the label its top and height.
        const int top = rows[r].first().rect.top();
        const int height = rows[r].first().rect.height();
        QList<RowLabel::Caption> captions = rows[r];
        for (RowLabel::Caption &c : captions)
            c.rect.translate(-Margin, -top);
        auto *label = new RowLabel(captions, this);
        label->setObjectName(QStringLiteral("rowlabel%1").arg(r + 1));
        label->setFont(captionFont);
        label->setGeometry(Margin, top, m_keyboardOutline.width(), height);
        // Kept above every shape so its captions show.
        label->raise();
    }
}

void KeyMapWindow::buildLegend(int pitch, int top)
{
    auto *legend = new QGroupBox(QStringLiteral("Key"), this);
    legend->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(legend);
    // Swatches are KeyShapes too, but they are kept out of m_keyOfShape, so paint, clicks and
    // tooltips leave them alone; shape() can still find them by name.
    const auto addSwatch = [&](int row, const char *name, const QColor &colour, const QString &text) {
        auto *swatch = new KeyShape(QString::fromLatin1(name), legend);
        swatch->setFillColor(colour);
        swatch->setFixedSize(pitch, pitch);
        auto *label = new QLabel(text, legend);
        grid->addWidget(swatch, row, 0);
        grid->addWidget(label, row, 1);
    };
    addSwatch(0, "inuse", InUse, InUseText);
    addSwatch(1, "available", Free, AvailableText);
    grid->setColumnStretch(1, 1);
    legend->adjustSize();
    legend->move(m_keyboardOutline.left(), top);

    const int width = m_mouseOutline.right() + Margin;
    // The window is fixed to the mouse outline's right edge and the legend's bottom, each plus
    // Margin.
    setFixedSize(width, legend->geometry().bottom() + Margin);
}

KeyShape *KeyMapWindow::shape(const QString &name) const
{
    // findChild searches all descendants, legend swatches included, and returns the first with
    // this object name.
    return findChild<KeyShape *>(name);
}

void KeyMapWindow::paint(const BoundKeys &bound)
{
    for (auto it = m_keyOfShape.cbegin(); it != m_keyOfShape.cend(); ++it) {
        // Unmapped shapes keep their colour; the accessible description follows the fill, so
        // screen readers report the same state.
        if (it.value() >= 0) {
            const bool inUse = bound.isBound(it.value());
            it.key()->setFillColor(inUse ? InUse : Free);
            it.key()->setAccessibleDescription(inUse ? InUseText : AvailableText);
        }
    }
}

void KeyMapWindow::onShapeClicked(KeyShape *shape)
{
    const int key = m_keyOfShape.value(shape, -1);
    // The fill colour set by paint is the state read here: a free key sends freeKeyPicked and then
    // keyClicked, a bound one sends keyClicked alone, and an unmapped one sends nothing.
    if (key >= 0 && shape->fillColor() == Free)
        emit freeKeyPicked(keyVocabulary().at(key).name);
    if (key >= 0)
        emit keyClicked(keyVocabulary().at(key).name);
}

void KeyMapWindow::highlightKey(const QString &key)
{
    for (auto it = m_keyOfShape.cbegin(); it != m_keyOfShape.cend(); ++it) {
        // Names compare case-insensitively; an empty key turns every highlight off, and every
        // shape of a matching key is lit.
        const bool on = !key.isEmpty() && it.value() >= 0
                        && keyVocabulary().at(it.value()).name.compare(key, Qt::CaseInsensitive) == 0;
        it.key()->setHighlighted(on);
    }
}

bool KeyMapWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // The filter is installed only on the map's KeyShapes, so the cast holds.
        auto *shape = static_cast<KeyShape *>(watched);
        const int key = m_keyOfShape.value(shape, -1);
        if (key >= 0) {
            // Looked up only when asked, so a refresh costs no more than the
            // painting.
            const QString &name = keyVocabulary().at(key).name;
            // The tooltip is set before the event goes on to the shape, so it shows the text just
            // built: the config line plus its explanation for a bound key, or a prompt for a free
            // one.
            shape->setToolTip(shape->fillColor() == InUse
                                  ? bindingLine(m_config->text(), name) + explanationTip(name)
                                  : QStringLiteral("%1 - click to pick this key").arg(name));
        }
    } else if (event->type() == QEvent::ContextMenu) {
        popUpMenu(static_cast<KeyShape *>(watched), static_cast<QContextMenuEvent *>(event)->globalPos());
        // Consumed here, so the event goes no further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString KeyMapWindow::explanationTip(const QString &key) const
{
    const KeyExplanation explanation = trellick::explainKey(key, m_config->text(), m_autoexec->text());
    // Only a bind the console reads is explained; a line the map counts but
    // the console skips (in a comment, say) is shown alone, as before.
    if (!explanation.bound)
        return {};
    // For example, two explanation lines give "\nfirst\nsecond", which is set below the bind line
    // in the tooltip.
    return QLatin1Char('\n') + describeExplanation(key, explanation).join(QLatin1Char('\n'));
}

void KeyMapWindow::contextMenuEvent(QContextMenuEvent *event)
{
    // Right-clicking the window background gives the menu without the explain entry.
    popUpMenu(nullptr, event->globalPos());
}

void KeyMapWindow::popUpMenu(KeyShape *shape, const QPoint &globalPos)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("keymapmenu"));
    // The menu deletes itself once closed; popup does not block.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const int key = shape ? m_keyOfShape.value(shape, -1) : -1;
    if (key >= 0) {
        const QString name = keyVocabulary().at(key).name;
        QAction *explain = menu->addAction(QStringLiteral("What does this key do?"), this,
                                           [this, name] { explainKey(name); });
        explain->setObjectName(QStringLiteral("mnuexplain"));
        menu->addSeparator();
    }
    menu->addAction(QStringLiteral("Save Map as Picture..."), this, &KeyMapWindow::savePicture)
        ->setObjectName(QStringLiteral("mnusavemap"));
    menu->addAction(QStringLiteral("Print Map..."), this, &KeyMapWindow::printMap)
        ->setObjectName(QStringLiteral("mnuprintmap"));
    menu->popup(globalPos);
}

KeyExplainerWindow *KeyMapWindow::explainer() const
{
    return m_explainer;
}

void KeyMapWindow::explainKey(const QString &key)
{
    // Created on first use as a child of this window and reused after that.
    if (!m_explainer)
        m_explainer = new KeyExplainerWindow(this);
    // Read from the documents now, so the window shows them as they are at the click.
    const KeyExplanation explanation = trellick::explainKey(key, m_config->text(), m_autoexec->text());
    m_explainer->showKey(key, explanation.bindLine.trimmed(), describeExplanation(key, explanation));
}

void KeyMapWindow::savePicture()
{
    QString fileName = m_prompts.saveFileName(m_pictureDialog);
    if (fileName.isEmpty())
        return;
    // A name with no suffix gets .png, so "map" becomes "map.png"; any other suffix is kept, while
    // the format stays PNG.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".png");
    if (!renderMapSheet(this).save(fileName, "PNG"))
        m_prompts.message(Prompts::Icon::Warning,
                          QStringLiteral("The map could not be saved as %1.").arg(QDir::toNativeSeparators(fileName)));
}

void KeyMapWindow::printMap()
{
    // Prompts::print drives the printing and calls back to draw the map sheet on the page device
    // it passes.
    m_prompts.print(windowTitle(), [this](QPaintDevice &page) { printMapSheet(this, page); });
}

void KeyMapWindow::closeEvent(QCloseEvent *event)
{
    // Emitted before the base handler accepts the close.
    emit closing();
    QWidget::closeEvent(event);
}

void KeyMapWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The outlines stand on the window's own background, light or dark.
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(m_keyboardOutline, 4, 4);
    // Corners are rounded by width / 2.5 each way: 26.4 pixels for a 66-pixel mouse.
    p.drawRoundedRect(m_mouseOutline, m_mouseOutline.width() / 2.5, m_mouseOutline.width() / 2.5);
    // The separator runs the full height of the keyboard outline.
    p.drawLine(m_separatorX, m_keyboardOutline.top(), m_separatorX, m_keyboardOutline.bottom());
}

} // namespace trellick
