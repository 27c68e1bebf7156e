/*
 * Builds the "Clear Fields" button for a category tab; a tabTitle of "Ping Optimizer" gives the
 * tool tip "Clear all fields on the Ping Optimizer tab".
 */
#include "categories/ClearButton.h"

#include <QPushButton>

namespace trellick {

QPushButton *makeClearButton(QWidget *parent, const char *name, const QString &tabTitle)
{
    auto *button = new QPushButton(QStringLiteral("Clear Fields"), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QStringLiteral("Clear all fields on the ") + tabTitle + QStringLiteral(" tab"));
    return button;
}

} // namespace trellick
