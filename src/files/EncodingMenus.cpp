/*
 * Fills the reopen, save and fallback menus from allEncodings(), and keeps two labels showing each
 * document's encoding, all through one FileController. Each choice is a checkable action in an
 * exclusive QActionGroup, carrying its encoding and mark flag as dynamic properties. Triggering a
 * choice calls the controller. Check marks are recomputed from the controller just before a menu
 * shows, so they need not follow changes as they happen. The labels instead update on
 * encodingChanged.
 */
#include "files/EncodingMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>

namespace trellick {

namespace {
// These are the property keys addChoice writes and markCurrent and the fallback refresh read back.
const char EncodingProperty[] = "trellickEncoding";
const char MarkProperty[] = "trellickByteOrderMark";

// What a player recognises a code page by.
QString menuText(TextEncoding encoding)
{
    // Encodings not listed here keep no script and show their bare name.
    const char *script = nullptr;
    switch (encoding) {
    case TextEncoding::Latin1: script = "Western, one character per byte"; break;
    case TextEncoding::Windows1250: script = "Central European"; break;
    case TextEncoding::Windows1251: script = "Cyrillic"; break;
    case TextEncoding::Windows1252: script = "Western"; break;
    case TextEncoding::Windows1253: script = "Greek"; break;
    case TextEncoding::Windows1254: script = "Turkish"; break;
    case TextEncoding::Windows1255: script = "Hebrew"; break;
    case TextEncoding::Windows1256: script = "Arabic"; break;
    case TextEncoding::Windows1257: script = "Baltic"; break;
    case TextEncoding::Windows874: script = "Thai"; break;
    case TextEncoding::Koi8R: script = "Russian"; break;
    case TextEncoding::Koi8U: script = "Ukrainian"; break;
    case TextEncoding::ShiftJis: script = "Japanese"; break;
    case TextEncoding::Gbk: script = "Simplified Chinese"; break;
    case TextEncoding::Big5: script = "Traditional Chinese"; break;
    case TextEncoding::Korean: script = "Korean"; break;
    default: return encodingName(encoding);
    }
    // The result is encodingName followed by the script in parentheses.
    return QStringLiteral("%1 (%2)").arg(encodingName(encoding), QLatin1String(script));
}

QAction *addChoice(QMenu *menu, QActionGroup *group, TextEncoding encoding, bool mark, const QString &text)
{
    QAction *action = menu->addAction(text);
    // Only UTF-8 comes both ways; UTF-16 and UTF-32 are always saved marked.
    action->setObjectName(menu->objectName() + QLatin1Char('_')
                          + EncodingMenus::actionKey(encoding, mark && encoding == TextEncoding::Utf8));
    action->setCheckable(true);
    // The encoding is stored as an int and cast back with TextEncoding(...) when read.
    action->setProperty(EncodingProperty, int(encoding));
    action->setProperty(MarkProperty, mark);
    // The group makes the checks exclusive: checking one action unchecks the others in the same
    // menu.
    group->addAction(action);
    return action;
}
} // namespace

QString EncodingMenus::actionKey(TextEncoding encoding, bool byteOrderMark)
{
    // Spaces and punctuation are dropped and letters are lowercased, giving keys such as
    // "windows1251"; "bom" is appended only when asked.
    QString key;
    for (QChar c : encodingName(encoding)) {
        if (c.isLetterOrNumber())
            key.append(c.toLower());
    }
    return byteOrderMark ? key + QStringLiteral("bom") : key;
}

EncodingMenus::EncodingMenus(const Parts &parts, QObject *parent) : QObject(parent), m_p(parts)
{
    fillReopen(m_p.reopenAutoexec, FileController::Autoexec);
    fillReopen(m_p.reopenConfig, FileController::Config);
    fillSave(m_p.saveAutoexec, FileController::Autoexec);
    fillSave(m_p.saveConfig, FileController::Config);
    fillFallback();
    // Every pointer in Parts is used unchecked, so all must be non-null.
    for (QLabel *label : {m_p.autoexecEncoding, m_p.configEncoding}) {
        label->setToolTip(QStringLiteral("The file's encoding. File menu: Reopen with Encoding to read it in "
                                         "another one, Save with Encoding to convert it."));
    }
    // The signal is connected before the first two calls, so the labels stay current from
    // construction on.
    connect(m_p.files, &FileController::encodingChanged, this, &EncodingMenus::showEncoding);
    showEncoding(FileController::Autoexec);
    showEncoding(FileController::Config);
}

void EncodingMenus::showEncoding(FileController::Which which)
{
    QLabel *label = which == FileController::Autoexec ? m_p.autoexecEncoding : m_p.configEncoding;
    label->setText(m_p.files->encodingText(which));
}

void EncodingMenus::markCurrent(QMenu *menu, FileController::Which which, bool withMark)
{
    const TextEncoding current = m_p.files->encoding(which);
    const bool mark = m_p.files->byteOrderMark(which);
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const TextEncoding encoding = TextEncoding(action->property(EncodingProperty).toInt());
        // Only the save menu tells UTF-8 with a mark from UTF-8 without.
        const bool sameMark = !withMark || encoding != TextEncoding::Utf8
                              || action->property(MarkProperty).toBool() == mark;
        // In the save menu, with UTF-8 and a mark current, only the "UTF-8 with BOM" action is
        // checked. In a reopen menu there is a single UTF-8 action, and it is checked either way.
        action->setChecked(encoding == current && sameMark);
    }
}

void EncodingMenus::fillReopen(QMenu *menu, FileController::Which which)
{
    auto *group = new QActionGroup(menu);
    for (TextEncoding encoding : allEncodings()) {
        // A separator goes before Latin1, so the split depends on where Latin1 falls in
        // allEncodings().
        if (encoding == TextEncoding::Latin1)
            menu->addSeparator();
        QAction *action = addChoice(menu, group, encoding, false, menuText(encoding));
        // The document and encoding are captured by value, so each action keeps its own pair.
        connect(action, &QAction::triggered, this, [this, which, encoding] {
            m_p.files->reopenWithEncoding(which, encoding);
        });
    }
    // Reopening needs a file; the check shows how the text was read.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, which] {
        markCurrent(menu, which, false);
        // Enabling is redone on every showing. Without a file, the menu still shows its checks,
        // but no choice can be taken.
        for (QAction *action : menu->actions())
            action->setEnabled(m_p.files->hasFile(which));
    });
}

void EncodingMenus::fillSave(QMenu *menu, FileController::Which which)
{
    auto *group = new QActionGroup(menu);
    for (TextEncoding encoding : allEncodings()) {
        if (encoding == TextEncoding::Latin1)
            menu->addSeparator();
        // Without a mark a UTF-16 or UTF-32 file could not be told from a
        // code page when it is read again.
        const bool mark = isUnicode(encoding) && encoding != TextEncoding::Utf8;
        QAction *action = addChoice(menu, group, encoding, mark, menuText(encoding));
        connect(action, &QAction::triggered, this, [this, which, encoding, mark] {
            m_p.files->saveWithEncoding(which, encoding, mark);
        });
        // The marked UTF-8 choice goes right after the plain one and shares its group, so only one
        // of the two is checked.
        if (encoding == TextEncoding::Utf8) {
            QAction *marked = addChoice(menu, group, encoding, true, QStringLiteral("UTF-8 with BOM"));
            connect(marked, &QAction::triggered, this, [this, which] {
                m_p.files->saveWithEncoding(which, TextEncoding::Utf8, true);
            });
        }
    }
    connect(menu, &QMenu::aboutToShow, this, [this, menu, which] { markCurrent(menu, which, true); });
}

void EncodingMenus::fillFallback()
{
    QMenu *menu = m_p.fallback;
    auto *group = new QActionGroup(menu);
    // The text starts empty; refresh fills it in, recomputing the system locale's code page each
    // time.
    QAction *automatic = menu->addAction(QString());
    automatic->setObjectName(menu->objectName() + QStringLiteral("_auto"));
    automatic->setCheckable(true);
    group->addAction(automatic);
    // nullopt tells the controller to go back to the automatic choice.
    connect(automatic, &QAction::triggered, this, [this] { m_p.files->setFallbackEncoding(std::nullopt); });
    menu->addSeparator();
    QList<QAction *> choices;
    for (TextEncoding encoding : allEncodings()) {
        // Only code pages are offered, since this menu chooses the code page for files that are
        // not UTF-8.
        if (isUnicode(encoding))
            continue;
        QAction *action = addChoice(menu, group, encoding, false, menuText(encoding));
        connect(action, &QAction::triggered, this, [this, encoding] { m_p.files->setFallbackEncoding(encoding); });
        choices.append(action);
    }
    // The choices list is copied into the lambda; it does not change after this loop.
    auto refresh = [this, automatic, choices] {
        const TextEncoding current = m_p.files->fallbackEncoding();
        const bool isAutomatic = m_p.files->fallbackIsAutomatic();
        automatic->setText(QStringLiteral("Automatic: %1, from the system language")
                               .arg(menuText(legacyEncodingFor(QLocale::system()))));
        automatic->setChecked(isAutomatic);
        for (QAction *action : choices)
            action->setChecked(!isAutomatic && TextEncoding(action->property(EncodingProperty).toInt()) == current);
    };
    // Refreshing once here gives the menu its state before its first showing.
    refresh();
    connect(menu, &QMenu::aboutToShow, this, refresh);
}

} // namespace trellick
