#pragma once

#include <QString>

// The console lines Trellick writes, each composed in one place.
namespace trellick::lines {

inline const QString Q = QStringLiteral("\"");
inline const QString BQ = QStringLiteral(" \"");
inline const QString QB = QStringLiteral("\" ");
inline const QString CRLF = QStringLiteral("\r\n");

// Eight "wait; slot10" pairs close the buy menu whatever page it was left on.
QString shortSlotTail();
QString longSlotTail(); // the same, led by "; "

// The nine weapon code fields joined in their fixed order.
struct WeaponFragments {
    QString weapon, pistol, clip, clip2, kevlar, conc, he, nv, nightvision;
    QString joined() const;
};

QString chatCommand(const QString &directedCode, const QString &message);

QString aliasLine(const QString &name, const QString &weapons);                          // A1
QString aliasChatLine(const QString &name, const QString &weapons, const QString &chat); // A2
QString aliasRadioLine(const QString &name, const QString &weapons, const QString &radio); // A3
QString aliasChatRadioLine(const QString &name, const QString &weapons, const QString &chat,
                           const QString &radio); // A4

QString aliasBindLine(const QString &key, const QString &name);        // B1
QString chatBindLine(const QString &key, const QString &chat);         // B2, ends with CRLF
QString radioBindLine(const QString &key, const QString &radio);       // B3
QString chatRadioBindLine(const QString &key, const QString &chat, const QString &radio); // B4
QString scriptBindLine(const QString &key, const QString &command);    // B5
QString settingLine(const QString &variable, const QString &value);    // B6

QString aliasSearchKey(const QString &name); // `alias "name"`
QString keySearchKey(const QString &key);    // `bind "key"`

// The joining rules, as the piece each adds: J1 goes in front of the
// previous text, J2 to J4 after it. Nothing of the previous text is touched.
QString topPiece(const QString &aliasLine);      // J1: line, CRLF, CRLF
QString lineEndedPiece(const QString &line);     // J2: line, CRLF
QString afterCrlfPiece(const QString &line);     // J3: CRLF, line
QString blockPiece(const QString &block);        // J4: block, CRLF

} // namespace trellick::lines
