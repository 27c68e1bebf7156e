/*
 * Lays out the guide as a column of plain-text labels, with bold step headings, indented
 * instructions and an OK button under them. Three instruction lines start with the Gap text
 * followed by seven spaces. placeIcon lays a toolbar icon over those spaces as a child picture,
 * positioned from the label's font metrics rather than by the layout. OK and the Cancel shortcut
 * both run Command1_Click, which only hides the window, so it can be shown again as it was.
 */
#include "shell/HowToUseWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace trellick {

namespace {

// Must equal the start of each line that gets an icon: placeIcon measures this text to find where
// the gap begins.
const QString Gap = QStringLiteral("-Click on ");

QLabel *line(const QString &text, QWidget *parent, bool step = false)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    // Step headings are bold and flush left; other lines are indented 12 pixels through the
    // label's contents margin, which placeIcon adds back in.
    if (step) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    } else {
        label->setContentsMargins(12, 0, 0, 0);
    }
    return label;
}

// Puts a toolbar icon into the blank gap after "-Click on " of its line.
void placeIcon(QLabel *label, const char *name, const QIcon &icon)
{
    auto *picture = new QLabel(label);
    picture->setObjectName(QString::fromLatin1(name));
    // Two pixels taller than a text line; for example, a 16-pixel font height gives an 18-pixel
    // icon.
    const int size = label->fontMetrics().height() + 2;
    picture->setPixmap(icon.pixmap(size, size));
    const int x = label->contentsMargins().left() + label->fontMetrics().horizontalAdvance(Gap);
    // Must be as many spaces as follow Gap in the line texts; the icon is centred in their width,
    // for example (28 - 18) / 2 = 5 pixels in from the gap's start.
    const int gapWidth = label->fontMetrics().horizontalAdvance(QStringLiteral("       "));
    // Keeps the label at least as tall as the icon, which is placed at the label's top.
    label->setMinimumHeight(size);
    picture->setGeometry(x + (gapWidth - size) / 2, 0, size, size);
}

} // namespace

HowToUseWindow::HowToUseWindow(const QIcon &openAutoexec, const QIcon &openConfig, const QIcon &saveAll,
                               QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("howtouse"));
    setWindowTitle(QStringLiteral("How to Use"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(4);

    const QString vantorDir = QStringLiteral("\"C:\\Ostrel\\Corvane\\Vantor\"");
    column->addWidget(line(QStringLiteral("1) Open your files:"), this, true));
    QLabel *openAuto = line(
        Gap + QStringLiteral("       in the toolbar or select \"Open Autoexec File\" from the \"File\" menu."), this);
    column->addWidget(openAuto);
    column->addWidget(line(QStringLiteral("-Find the \"autoexec.cfg\" file from your Vantor directory ") + vantorDir
                               + QStringLiteral(" by default, and open it."),
                           this));
    QLabel *openConf = line(
        Gap + QStringLiteral("       in the toolbar or select \"Open Config File\" from the \"File\" menu."), this);
    column->addWidget(openConf);
    column->addWidget(line(QStringLiteral("-Find the \"config.cfg\" file from your Vantor directory ") + vantorDir
                               + QStringLiteral(" by default, and open it."),
                           this));
    column->addSpacing(8);
    column->addWidget(line(QStringLiteral("2) Create your aliases:"), this, true));
    column->addWidget(line(
        QStringLiteral("-Select one/multiple check boxes at the top of the screen for what you want to bind for."),
        this));
    column->addWidget(line(QStringLiteral("-Use the simple menus to select your alias/bind requirements. Alias name "
                                          "can be anything you choose."),
                           this));
    column->addWidget(line(QStringLiteral("-Press \"Insert\" when finished."), this));
    column->addSpacing(8);
    column->addWidget(line(QStringLiteral("3) Save your files:"), this, true));
    QLabel *save =
        line(Gap + QStringLiteral("       in the toolbar or select \"Save All\" from the \"File\" menu."), this);
    column->addWidget(save);

    placeIcon(openAuto, "Picture1", openAutoexec);
    placeIcon(openConf, "Picture2", openConfig);
    placeIcon(save, "Picture3", saveAll);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    column->addSpacing(8);
    column->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &HowToUseWindow::Command1_Click);
    // The platform's Cancel key sequence hides the window just as OK does.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &HowToUseWindow::Command1_Click);
}

void HowToUseWindow::Command1_Click()
{
    hide();
}

} // namespace trellick
