/*
 * Builds the about window once, as a two-column grid with the picture across the top and the Close
 * button at the bottom. Each row pairs a bold heading on the left with wrapping plain text on the
 * right. The author row nests a small layout of its own, holding two clickable labels. Close and
 * the Cancel shortcut only hide the window, so it keeps its content for the next time. The labels'
 * clicks open their links through Prompts.
 */
#include "shell/AboutWindow.h"

#include "shell/Artwork.h"
#include "shell/ClickableLabel.h"
#include "widgets/Prompts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

namespace trellick {

namespace {

// The heading is aligned to the top so it stays level with the first line of a wrapped text beside
// it.
QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// PlainText stops any text from being read as rich text. Word wrap lets long text break inside
// column 1.
QLabel *plain(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

// m_prompts is a reference, so the Prompts object passed in must outlive this window.
AboutWindow::AboutWindow(Prompts &prompts, QWidget *parent) : QWidget(parent, Qt::Window), m_prompts(prompts)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("About"));

    auto *grid = new QGridLayout(this);
    // Only the text column stretches, so the heading column stays as narrow as its widest heading.
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(12);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(aboutPicture());
    grid->addWidget(picture, 0, 0, 1, 2, Qt::AlignHCenter);

    // A heading and its text share a row, and row++ after the text moves on to the next pair.
    int row = 1;
    grid->addWidget(heading(QStringLiteral("About:"), this), row, 0);
    auto *about = plain(QStringLiteral(
        "Trellick is a program designed for the popular modification for Corvane: Vantor. Using this program, it "
        "is easy to create aliases for weapons, ammo, items, chat messages and radio messages, with the ability "
        "to combine them all in a single keypress within the mod, to make purchasing and chatting within the game "
        "a one button process."), this);
    // The minimum width stops the long paragraph from wrapping into a tall, narrow column.
    about->setMinimumWidth(360);
    grid->addWidget(about, row++, 1);

    grid->addWidget(heading(QStringLiteral("Version:"), this), row, 0);
    grid->addWidget(plain(QStringLiteral("Trellick -\nBeta v0.51 - Support for Vantor Beta 6.0"), this), row++, 1);

    grid->addWidget(heading(QStringLiteral("Author:"), this), row, 0);
    // The author cell holds several lines, so it gets a widget of its own with a vertical layout.
    auto *author = new QWidget(this);
    auto *authorLines = new QVBoxLayout(author);
    // With zero margins the nested lines line up with the other texts in column 1.
    authorLines->setContentsMargins(0, 0, 0, 0);
    authorLines->setSpacing(2);
    authorLines->addWidget(plain(QStringLiteral("The Trellick Project"), author));
    auto *emailRow = new QHBoxLayout;
    emailRow->setSpacing(0);
    emailRow->addWidget(plain(QStringLiteral("Email - "), author));
    auto *label13 = new ClickableLabel(MakerEmail, author);
    label13->setObjectName(QStringLiteral("Label13"));
    emailRow->addWidget(label13);
    // The stretch keeps the clickable address right beside "Email - " instead of spreading the
    // row.
    emailRow->addStretch(1);
    authorLines->addLayout(emailRow);
    authorLines->addWidget(plain(QStringLiteral("Forum - the Trellick board at forum.trellick.example"), author));
    auto *label14 = new ClickableLabel(ProgramAddress, author);
    label14->setObjectName(QStringLiteral("Label14"));
    // Left alignment keeps the label at its own width rather than the full column.
    authorLines->addWidget(label14, 0, Qt::AlignLeft);
    grid->addWidget(author, row++, 1);

    grid->addWidget(heading(QStringLiteral("Thanks To:"), this), row, 0);
    grid->addWidget(plain(QStringLiteral("Everyone who tried the betas and sent in their configs\n"
                                         "The Vantor players who asked for one-key buying\n"
                                         "The testers of the bound keys map"),
                          this),
                    row++, 1);

    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Command1"));
    // As the default button, Close answers the Enter key.
    close->setDefault(true);
    grid->addWidget(close, row, 0, 1, 2, Qt::AlignRight);

    connect(close, &QPushButton::clicked, this, &AboutWindow::Command1_Click);
    // The Cancel key sequence (Escape on most desktops) does the same as the Close button.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &AboutWindow::Command1_Click);
    connect(label13, &ClickableLabel::clicked, this, &AboutWindow::Label13_Click);
    connect(label14, &ClickableLabel::clicked, this, &AboutWindow::Label14_Click);
}

void AboutWindow::Command1_Click()
{
    // The window is hidden, not deleted, so showing it again reuses the same widgets.
    hide();
}

void AboutWindow::Label13_Click()
{
    // The mailto: scheme makes the link open a new mail to MakerEmail.
    OpenUrl(QStringLiteral("mailto:") + MakerEmail);
}

void AboutWindow::Label14_Click()
{
    OpenUrl(HomePage);
}

void AboutWindow::OpenUrl(const QString &url)
{
    // Each link opens through Prompts::openUrl.
    m_prompts.openUrl(QUrl(url));
}

} // namespace trellick
