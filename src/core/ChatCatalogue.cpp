/*
 * Holds the fixed catalogues behind the chat drop-downs: message topics with their messages, and
 * the message directions with the console command that says each one. Each list is built once, as
 * a function-local static on its first call, and handed out by const reference, so the pointers
 * the find functions return stay valid for the rest of the run. Both lookups go through findEntry,
 * a linear scan that compares the shown text exactly, case included, and gives nullptr for any
 * text not in the list.
 */
#include "core/ChatCatalogue.h"

#include "core/CatalogueLookup.h"

namespace trellick {

// The list order is the order the topic drop-down shows, and within a topic the order its messages
// are offered in; the text of each message is what is sent, character for character.
const QList<ChatTopic> &chatTopics()
{
    // Kept as they have always read, typos included.
    static const QList<ChatTopic> topics = {
        {QStringLiteral("Enemy Spotted"),
         {
             QStringLiteral("The enemy has a stronghold on our base!"),
             QStringLiteral("I'm surrounded! Need another way in!"),
             QStringLiteral("Snipers everywhere - GO GO GO!"),
             QStringLiteral("Enemy spotted on roof - assaulting..."),
             QStringLiteral("Enemy spotted on ground - assaulting..."),
             QStringLiteral("Enemy spotted, heading to our base!"),
             QStringLiteral("Enemy spotted, headng to the enemy base!"),
             QStringLiteral("Enemy spotted in sewer, cut him off!"),
             QStringLiteral("They're everywhere - assume stealth movements!"),
             QStringLiteral("Watch the top right hand corner of your screen for my kill."),
         }},
        {QStringLiteral("Fallback"),
         {
             QStringLiteral("Fallback and regroup at our base!"),
             QStringLiteral("There are too many of them, fallback!"),
             QStringLiteral("Retreat!"),
             QStringLiteral("I am under heavy attack, retreating!"),
         }},
        {QStringLiteral("Take the Lead"),
         {
             QStringLiteral("You take the point, I'll watch your back."),
             QStringLiteral("I'll stay and snipe - GO GO GO!"),
             QStringLiteral("I am low on health - take the lead!"),
             QStringLiteral("I am low on ammo - take the lead!"),
             QStringLiteral("I'll take the point - watch my back!"),
             QStringLiteral("Need your assistance sniper - cover me!"),
             QStringLiteral("I'm going in - cover requested!"),
             QStringLiteral("Reloading - take the point."),
         }},
        {QStringLiteral("Need Assistance"),
         {
             QStringLiteral("I'm taking bullets - need immediate assistance!"),
             QStringLiteral("I'm on my own out here - backup!"),
             QStringLiteral("I'm low on health - backup requested!"),
             QStringLiteral("Help me - for God's sake - HELP ME!"),
             QStringLiteral("I need immediate assistance - they are everywhere!"),
             QStringLiteral("Hostiles spotted, need assistance!"),
             QStringLiteral("I'm going in - watch my back!"),
             QStringLiteral("Everyone - GO GO GO!"),
             QStringLiteral("Ouch - that really hurt. Take the point while I find a band-aid."),
         }},
        {QStringLiteral("Humorous Insults"),
         {
             QStringLiteral("I'll shove my thumb up your butt hole if you're not careful!"),
             QStringLiteral("You sick little fuck, I piss on your grave!"),
             QStringLiteral("You donkey-raping shiteater!"),
             QStringLiteral("If you need that part of you skull back, it's right over there on the wall."),
             QStringLiteral("I had to do it. You understand. ;-)"),
             QStringLiteral("Did I ever tell you about the time I boofed your dad?"),
             QStringLiteral("The weak die mercilessly."),
             QStringLiteral("Oh, my! That certainly was messy."),
             QStringLiteral("Damn I'm good!"),
             QStringLiteral("Your blood looks pretty."),
             QStringLiteral("That'll teach you bitch hoe!"),
             QStringLiteral("Hey, come on. You almost hurt me that time."),
             QStringLiteral("Mmm... blood."),
             QStringLiteral("I'm going to have to smash your fucking face in."),
             QStringLiteral("How about I blow your head off now with my .44?"),
             QStringLiteral("I do not appreciate being murdered violently."),
             QStringLiteral("Death will not stop me. I will make you pay."),
             QStringLiteral("I'm going to cut your legs off now mother F**KER."),
             QStringLiteral("I'M GOING TO SCOOP YOUR HEART OUT WITH A SPOON."),
             QStringLiteral("Today is a good day to die."),
             QStringLiteral("Curse you God, for making me this way!"),
             QStringLiteral("If you even so much as touch me again I kill your whole fucking family."),
             QStringLiteral("Damn that must have hurt you so much it probably hurt your whole fucking family!"),
         }},
        {QStringLiteral("Questions"),
         {
             QStringLiteral("Where is the C4 explosive?"),
             QStringLiteral("Can someone buy me a gun? I am low on money."),
             QStringLiteral("What is the enemy's position?"),
             QStringLiteral("What is your position?"),
         }},
        {QStringLiteral("Misc"),
         {
             QStringLiteral("Someone with a bomb defuser get over here now!"),
             QStringLiteral("Drop me the C4 - I'll take it home!"),
             QStringLiteral("The terrorists have planted the bomb. WE'RE ALL GOING TO DIE!"),
             QStringLiteral("In 30 seconds your head is going to go bang bang."),
             QStringLiteral("Nice kill!"),
             QStringLiteral("I love sheep..."),
             QStringLiteral("My computer is lagging so much, I fear it has Parkinson's disease!"),
             QStringLiteral("Who stole my anal passage?"),
             QStringLiteral("Jesus in a camper van!"),
             QStringLiteral("Sometimes you can be nice. Other times, like now, you can be a right fuckhead!"),
             QStringLiteral("Cheese on toast, cheese on toast, chesse on toast..."),
         }},
    };
    // A reference to the one static list; callers may keep pointers to its entries, so it must
    // never be rebuilt or changed.
    return topics;
}

// Exact, case-sensitive match on the topic name: "Fallback" is found, "fallback" gives nullptr.
const ChatTopic *findChatTopic(const QString &name)
{
    // Passing the member pointer lets the one template serve every catalogue; the returned pointer
    // points into the static list.
    return findEntry(chatTopics(), &ChatTopic::name, name);
}

const QList<ChatDirection> &chatDirections()
{
    // Each prefix ends in a blank so that a message can be appended straight after it: "say " with
    // "Nice kill!" gives the command `say Nice kill!`. The message follows bare, not quoted, so
    // the whole rest of the command is its text.
    static const QList<ChatDirection> directions = {
        {QStringLiteral("Team Only"), QStringLiteral("say_team ")},
        {QStringLiteral("Everyone"), QStringLiteral("say ")},
    };
    // Like the topics, built once and returned by reference.
    return directions;
}

// Matched on the drop-down entry, not on the prefix: "Everyone" finds the `say ` direction, while
// "say " finds nothing.
const ChatDirection *findChatDirection(const QString &entry)
{
    // The same linear, exact-text scan as the topics use.
    return findEntry(chatDirections(), &ChatDirection::entry, entry);
}

} // namespace trellick
