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

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor m_fill = Qt::white;
};

} // namespace trellick
