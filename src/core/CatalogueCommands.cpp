/*
 * Gathers the console text the program can emit: the composer's texts, every buy, clip and
 * equipment code, and the chat prefixes and radio codes. It then derives the command words from
 * all of them once.
 */
#include "core/CatalogueCommands.h"

#include "core/BuyCatalogue.h"
#include "core/ChatCatalogue.h"
#include "core/Completion.h"
#include "core/RadioCatalogue.h"

namespace trellick {

namespace {

QStringList catalogueTexts()
{
    QStringList texts = completion::composerTexts();
    for (const auto *weapons : {&buy::primaryWeapons(), &buy::secondaryWeapons()}) {
        for (const buy::Weapon &weapon : *weapons)
            texts << weapon.code;
    }
    for (const buy::ClipKind *clips : {&buy::primaryClips(), &buy::secondaryClips()})
        texts << clips->fillCode << clips->clipCode;
    for (const auto *list : {&buy::kevlar(), &buy::flashbangs(), &buy::heGrenades(), &buy::defuseKit(),
                             &buy::nightVision()}) {
        for (const buy::Equipment &equipment : *list)
            texts << equipment.code;
    }
    for (const ChatDirection &direction : chatDirections())
        texts << direction.prefix;
    for (const RadioMessage &message : radioMessages())
        texts << message.code;
    return texts;
}

} // namespace

const QStringList &catalogueCommandWords()
{
    // The words are computed on the first call and kept for the rest of the run, so they come from
    // the catalogue tables as those functions return them.
    static const QStringList words = completion::commandWords(catalogueTexts());
    return words;
}

} // namespace trellick
