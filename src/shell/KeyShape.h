#pragma once

#include <QColor>
#include <QWidget>

namespace trellick {

// One key or mouse button on the bound-keys map: a rounded square filled
// with the key's state colour.
class KeyShape : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
public:
    explicit KeyShape(const QString &name, QWidget *parent = nullptr);

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &colour);
    // Drawn with a thick frame: the key of the row chosen in the binds overview.
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool on);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor m_fill = Qt::white;
    bool m_highlighted = false;
};

} // namespace trellick
