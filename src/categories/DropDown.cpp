#include "categories/DropDown.h"

#include <QComboBox>
#include <QLineEdit>

namespace trellick {

QComboBox *makeDropDown(QWidget *parent, const char *name, const QString &toolTip, const QStringList &entries,
                        const QString &text)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(20);
    box->setToolTip(toolTip);
    QLineEdit *edit = box->lineEdit();
    QObject::disconnect(edit, &QLineEdit::editingFinished, box, nullptr);
    QObject::disconnect(edit, &QLineEdit::returnPressed, box, nullptr);
    box->addItems(entries);
    box->setCurrentIndex(-1);
    box->setEditText(text);
    return box;
}

} // namespace trellick
