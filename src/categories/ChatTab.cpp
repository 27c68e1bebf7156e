#include "categories/ChatTab.h"

#include "ui/FormState.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace trellick {

ChatTab::ChatTab(FormState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("chatPage"));
    auto *layout = new QVBoxLayout(this);
    m_clear = new QPushButton(QStringLiteral("Clear Fields"), this);
    m_clear->setObjectName(QStringLiteral("Command2"));
    m_clear->setToolTip(QStringLiteral("Clear all fields on the Bind Chat tab"));
    connect(m_clear, &QPushButton::clicked, this, &ChatTab::Command2_Click);
    layout->addWidget(m_clear, 0, Qt::AlignRight);
    layout->addStretch(1);
}

void ChatTab::Command2_Click()
{
}

bool ChatTab::preOption() const
{
    return false;
}

bool ChatTab::customOption() const
{
    return false;
}

QString ChatTab::directedChat() const
{
    return NoneSelected;
}

} // namespace trellick
