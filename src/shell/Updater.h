#pragma once

#include <QString>

namespace trellick {

class Prompts;

// Hands the update over to the separate updater program installed beside
// Trellick's own executable.
class Updater
{
public:
    // `directory`: where the updater is looked for; Trellick's own directory
    // when empty.
    explicit Updater(Prompts &prompts, QString directory = {});

    // "Trellick Updater" with the platform's executable suffix.
    static QString programName();
    QString programPath() const;
    void setDirectory(const QString &directory) { m_directory = directory; }

    // Starts the updater without waiting for it. A missing or unstartable
    // updater is reported, and false returned so that Trellick keeps running.
    bool start();

private:
    Prompts &m_prompts;
    QString m_directory;
};

} // namespace trellick
