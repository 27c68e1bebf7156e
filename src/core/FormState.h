#pragma once

#include "core/InsertComposer.h"

#include <QString>

namespace trellick {

// The main window's hidden fields: the code fields the tabs fill and the
// markers the key and alias checks keep between events.
struct FormState {
    CodeFields code;
    QString alerror; // alias search key of the current alias name
    QString error;   // key search key of the current key
    QString search;  // "1" while the alias name last tested was in use
    // The alias name and key last reported in use.
    QString error3 = QStringLiteral("Label19");
    QString error4 = QStringLiteral("Label19");
    QString bind2_code, bind3_code;
};

} // namespace trellick
