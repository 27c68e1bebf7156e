#include "categories/DropDown.h"

#include <QComboBox>
#include <QCompleter>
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
    // Qt completes typed text in place, in the entry's spelling: "sp" left
    // as "spACE", "MOUSE" as "MOUSE1", and that goes into the bind line.
    // Offer the entries in a list under the box instead; only one chosen
    // there replaces what was typed.
    if (QCompleter *completer = box->completer()) {
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
    }
    QLineEdit *edit = box->lineEdit();
    QObject::disconnect(edit, &QLineEdit::editingFinished, box, nullptr);
    QObject::disconnect(edit, &QLineEdit::returnPressed, box, nullptr);
    box->addItems(entries);
    box->setCurrentIndex(-1);
    box->setEditText(text);
    return box;
}

} // namespace trellick
