#pragma once

#include <QStringList>

namespace trellick {

// Every console command word the tool writes from its catalogues (buy
// codes, chat and radio commands, the ready-made scripts, the Ping Optimizer
// settings), sorted ignoring case. Made once.
const QStringList &catalogueCommandWords();

} // namespace trellick
