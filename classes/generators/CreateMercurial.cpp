/*
 * Rolls a d100 with a bonus on a table of 98 spell quirks and returns the result as text ready to
 * show. A total of 99 or 100 names no row of its own but calls for two further results, which are
 * rolled again until they land on the table. The capped bonus is kept in the object because those
 * further rolls read it from there, so createMercurial has to run first and is the way in. The
 * quirk texts are finished sentences, and any dice they mention are left for the reader to roll.
 */
#include "classes/generators/CreateMercurial.h"

#include "classes/generators/GeneratorText.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;
using GeneratorText::randRange;

namespace {
// One step higher would be too much: with a bonus of 98 the lowest total is 99, and the loop in
// settleResult could never end. The limit follows from tableRows, as 1 + 97 = 98, so a change to
// the number of rows has to be carried over here.
constexpr int highestBonus = 97; // d100 + 97 can still come down to 98
// Has to equal the number of entries in getMercurialResult. If it were larger than the list, a
// settled result could point past the last row and come back as empty text; if it were smaller,
// the last rows could not come out of a double roll.
constexpr int tableRows = 98;
}

// Sets up the state for one result and then builds the text. The parameter hides the member of the
// same name, which is why the member is written with this-> in the body.
QString CreateMercurial::createMercurial(int bonus)
{
    // Only the upper end is cut, so 120 becomes 97 while -30 stays as it is. A low bonus needs no
    // limit here, because later steps raise totals below 1 to 1.
    this->bonus = std::min(bonus, highestBonus);
    // The capped value is passed on, not the parameter. The first roll uses the argument and the
    // re-rolls use the member, so the two have to be equal or one result would mix two bonuses.
    return createMercurialDescription(this->bonus);
}

// Turns a total into a row number from 1 to 98. Totals above the table are thrown away and rolled
// anew, not cut down to 98, which would make the last row far too common. It also means that a
// double roll cannot lead to another double roll.
int CreateMercurial::settleResult(qint64 value)
{
    // The type is named because value is a qint64 and 1 is an int, and std::max cannot work out
    // one common type from the two.
    value = std::max<qint64>(value, 1);
    // A re-roll is a d100 plus the full bonus, even when the first total came from 4d20 and half
    // the bonus. With a bonus of 10, a total of 103 is rolled again; a die of 95 gives 105 and
    // fails too, and a die of 40 gives 50, which is kept. At the highest bonus only a die of 1
    // ends the loop, so it runs about 100 times on average.
    while (value > tableRows)
        value = std::max<qint64>(qint64(randRange(1, 100)) + bonus, 1);
    // The value is between 1 and 98 at this point, so the narrowing to int loses nothing.
    return int(value);
}

// Makes the main roll, picks the single or the double form and joins the text. The ends of the
// range collect what falls outside: with a bonus of 30, each die from 70 to 100 gives 100, which
// is 31 chances in 100, and only a die of 69 gives 99. With a bonus of -2 or less the total stays
// at 98 or below, so the double form cannot come up.
QString CreateMercurial::createMercurialDescription(int bonus)
{
    // Wide arithmetic: a very negative bonus must clamp to 1, not wrap.
    const qint64 roll = std::clamp<qint64>(qint64(randRange(1, 100)) + bonus, 1, 100);

    // The number shown is the total after the bonus and the clamp, not the bare die. In the double
    // form it stays 99 or 100, and the row numbers of the two results do not appear in the text.
    QString text = u"Mercurial Magic Result "_s + QString::number(roll);
    if (roll == 99 || roll == 100) {
        int first = 0;
        int second = 0;
        // Both totals lead to two results and differ only in the dice: 99 uses a d100 with the
        // full bonus, 100 uses 4d20 with half of it. The two results are drawn independently and
        // are not compared, so the same quirk can appear twice.
        if (roll == 99) {
            first = settleResult(qint64(randRange(1, 100)) + bonus);
            second = settleResult(qint64(randRange(1, 100)) + bonus);
        } else {
            // Rolls four new dice on each call and gives a sum from 4 to 80, with the middle
            // values the most likely. This makes results near either end of the table rarer than a
            // d100 would.
            const auto fourD20 = [] {
                qint64 sum = 0;
                for (int i = 0; i < 4; ++i)
                    sum += randRange(1, 20);
                return sum;
            };
            // A total of 100 needs a bonus of at least 0, so the division always rounds down here:
            // 5 adds 2. Up to a bonus of 37 the sum is at most 80 + 18 = 98 and settles at once;
            // from 38 on it can pass 98 and be rolled again as a d100.
            first = settleResult(fourD20() + bonus / 2);
            second = settleResult(fourD20() + bonus / 2);
        }
        text += u" (roll twice):\n\n"_s + getMercurialResult(first) + u"\n\n"_s + getMercurialResult(second);
    } else {
        // The clamp and the test above leave only 1 to 98 for this branch, so the number is a
        // valid row without going through settleResult.
        text += u":\n\n"_s + getMercurialResult(int(roll));
    }
    // The closing line breaks leave two blank lines after the entry, so that text added behind it
    // stands apart.
    return text + u"\n\n\n"_s;
}

// Looks up one quirk by its number, counted from 1. The whole list is built on each call, so a
// double roll builds it twice.
QString CreateMercurial::getMercurialResult(int n) const
{
    // Drawbacks at the low end, boons at the high end, the plain spell in the middle.
    const QString standard =
        u"Steady weave. The spell settles into the caster's mind without a single quirk and works as standard."_s;
    // The position in the list is the only link between a number and its text, so adding or
    // removing a row moves all later ones and puts the range comments out of step. The plain
    // result fills 20 places, 41 to 60, which gives it 20 chances in 100 at a bonus of 0. To
    // change how often it comes up, change the number of these entries and keep the total at 98.
    const QStringList rows{
        // 1-10
        u"Life for a word. The spell feeds on the one who speaks it: every successful casting costs the caster 1 point of Stamina for good. A failed casting takes nothing."_s,
        u"Heard beyond the veil. Each casting rings out in places that should stay asleep. There is a 1 in 10 chance per casting that something hungry takes note and sends a servant to find the caster within 1d7 days."_s,
        u"Crumbling touch. Whenever the spell is cast, one ordinary object the caster carries, chosen at random, falls to grey dust."_s,
        u"Wayward aim. The spell chooses its own victim half of the time: on an even spell check it strikes the nearest living creature other than the intended target, friend or foe."_s,
        u"Grave-candle glow. For 1d4 hours after each casting the caster shines with a pale, flickering light. Hiding is out of the question, and every restless dead thing within a mile knows the way to the caster."_s,
        u"Years for power. Each casting adds 1d6 years to the caster's age. Companions notice the new grey long before the caster does."_s,
        u"Fickle shape. Roll 1d4 each time the spell is cast: (1) it takes the caster as its target; (2) it spreads to every creature within 20 feet; (3) it fizzles to nothing; (4) it works as standard."_s,
        u"Thunderclap. The spell goes off with a crack like a falling oak. Everyone within 100 feet, the caster included, is deafened for 1 round, and any hope of surprise is gone."_s,
        u"Blood first. The spell will not answer until the caster opens a vein: the caster loses 1d3 hit points before the first word is spoken."_s,
        u"Hollow belly. After each casting the caster is gripped by a wolfish hunger and takes -1 to all rolls until a full meal is eaten."_s,
        // 11-20
        u"Crooked luck. The spell fails outright on any spell check whose die shows an odd number, whatever the total."_s,
        u"Vermin herald. Every casting calls up 2d6 small scavengers, which swarm about the caster for a turn. Roll 1d3: (1) rats; (2) cockroaches; (3) crows. They are harmless, loud and always hungry."_s,
        u"Shared pain. A quarter of any harm the spell deals, rounded down, is felt by the caster too, as real wounds."_s,
        u"Taste of cinders. For a day after casting, all food and drink tastes of ash, and the caster heals nothing by natural rest that day."_s,
        u"Slow fuse. The spell takes hold 1d4 rounds after it is cast rather than at once, and the caster cannot tell exactly when."_s,
        u"Loose tongue. As the spell is cast it mutters one of the caster's secrets aloud. Roll 1d3: (1) a name the caster would rather forget; (2) a shameful deed; (3) where the caster keeps their coin."_s,
        u"Sour sky. The sky answers each casting with a cold, steady drizzle over a mile around, lasting 1d6 hours."_s,
        u"Dead man's hands. The caster's fingers turn cold and stiff for an hour after each casting, giving -2 to attack rolls and Agility checks."_s,
        u"Beast dread. Animals smell the wrongness of the spell. Horses, mules and dogs that see it cast bolt, buck or bite."_s,
        u"Drawn thin. After casting this spell the caster takes -1 to spell checks for the rest of the day, and the penalty grows with each further casting."_s,
        // 21-30
        u"Laggard reflection. For a day after each casting the caster's reflection moves a heartbeat behind the caster. Those who notice are seldom at ease."_s,
        u"Foul reek. The casting leaves the caster smelling of rotten eggs and wet dog, and no amount of washing helps for 1d3 days."_s,
        u"Guttering. The spell's duration is halved. A spell with an instant effect has a 25% chance of simply failing to take."_s,
        u"Ink that will not hold. The spell cannot be copied into any book or scroll. If the caster's spellbook is lost, the spell goes with it."_s,
        u"Trembling hands. After each casting the caster's hands shake for an hour; any fine work takes twice as long."_s,
        u"Ashen hue. At the moment of casting all colour drains from the caster's hair, eyes and clothes, leaving them grey for a day."_s,
        u"Ponderous words. The incantation runs long: a spell cast in one action now takes two."_s,
        u"Restless company. Each casting has a 1 in 20 chance of stirring a nearby corpse, which shuffles after the caster for 1d6 hours."_s,
        u"Red trickle. The caster's nose bleeds with every casting. It does no harm, but hirelings grow uneasy and predators follow the scent."_s,
        u"Rime steps. For a turn after each casting the caster's footprints freeze, leaving a trail of frost that any tracker can follow."_s,
        // 31-40
        u"Tangled tongue. For an hour after casting the caster stammers, and any other spell cast in that hour takes -1 to its spell check."_s,
        u"Swallowed light. Every flame and lantern within 10 feet of the caster sinks to a faint glow for 1d4 rounds after the casting."_s,
        u"Crawling skin. The caster's skin itches maddeningly for a turn after each casting, making any task that needs calm a trial."_s,
        u"Silent birds. Birdsong stops wherever the spell is cast. Country folk who see it cast will neither trade with the caster nor offer a bed."_s,
        u"Heavy lids. The casting leaves the caster drowsy: a DC 10 Will save, or the caster nods off for 1 round."_s,
        u"Curdling. Milk turns and wine and ale go flat within 30 feet whenever the spell is cast."_s,
        u"Flushed face. The caster turns beet-red and sweats through their clothes at every casting. Harmless, though not at a feast."_s,
        u"Short reach. The spell's range is halved."_s,
        u"Cracked bell. The spell rings like a flawed bell when it is cast; no one casts it unheard."_s,
        u"Sparking beard. Small blue sparks snap in the caster's hair and beard for a round after each casting, doing no harm."_s,
        // 41-60
        standard,
        standard,
        standard,
        standard,
        standard,
        standard,
        standard,
        standard,
        standard,
        standard,
        standard,
        standard,
        standard,
        standard,
        standard,
        standard,
        standard,
        standard,
        standard,
        standard,
        // 61-70
        u"Scent of rain. A clean smell of pine and rain follows every casting, and those nearby warm to the caster: +1 to the next Personality check within the hour."_s,
        u"Silver eyes. The caster's eyes shine silver while the spell is cast, and for 1 round afterward the caster sees in darkness as in daylight."_s,
        u"Hushed casting. The spell makes no sound and needs no spoken words, though the caster must still move their hands."_s,
        u"Easy pages. The spell is simple to copy: writing it into another book takes half the usual time and half the usual ink."_s,
        u"Hearth warmth. For an hour after each casting the caster stays warm and dry whatever the weather."_s,
        u"Long arm. The spell's range is increased by half."_s,
        u"Still hands. For a round after casting the caster's hands are perfectly steady: +1 to the next attack roll or Agility check."_s,
        u"Lingering. The spell's duration is increased by half."_s,
        u"Clear head. The caster gains +1 to Will saves for a turn after each casting."_s,
        u"Fortune's coin. Roll 1d4 each time the spell is cast: on a 4 the caster regains 1 point of spent Luck."_s,
        // 71-80
        u"True aim. Any attack roll that the spell calls for is made at +2."_s,
        u"Bound but not silenced. The spell can be cast even with the caster bound or gagged, so long as one finger can move."_s,
        u"Golden mantle. As the spell is cast a soft golden light touches every ally within 10 feet, who each gain +1 to their next saving throw."_s,
        u"Little helpers. Tiny, friendly spirits attend each casting. Once a day they will fetch the caster one object of a pound or less from within 30 feet."_s,
        u"Running words. The spell can be cast while the caster moves at full speed."_s,
        u"Mending spark. Every casting heals the caster of 1 hit point."_s,
        u"Second throw. Once a day the caster may roll this spell's check twice and keep the better roll."_s,
        u"Biting spell. Targets take -1 to their saving throws against the spell."_s,
        u"Unseen working. Onlookers cannot tell that the spell was cast, or by whom, unless its effect gives it away."_s,
        u"Firm grip. The spell is lost for the day only on a natural 1; any other failed check leaves it ready to try again."_s,
        // 81-90
        u"Echo. Roll 1d6 each time the spell is cast: on a 6 it goes off a second time on the following round at no cost."_s,
        u"Twin bolt. A spell that normally affects a single creature may take one further target within range."_s,
        u"Borrowed hands. Once a week the caster may cast the spell through a willing companion, as if the companion were the caster."_s,
        u"Rising tide. After casting the spell the caster gains +1 to the next spell check made that day."_s,
        u"Far reach. The spell's range is doubled."_s,
        u"Enduring. The spell's duration is doubled."_s,
        u"Healing hands. An ally the caster touches during the casting regains 1d4 hit points."_s,
        u"Second wind. Each casting leaves the caster refreshed, with +2 to the next Fortitude save made within a day."_s,
        u"Warding shimmer. For 1 round after casting, every blow that strikes the caster deals 2 points less damage, though never less than 1."_s,
        u"Lucky hand. Each point of Luck the caster burns on this spell's check adds 2 to the roll instead of 1."_s,
        // 91-98
        u"Bounty. Roll 1d3 each time the spell is cast: (1) its range is doubled; (2) its duration is doubled; (3) its damage or healing gains +1 per die."_s,
        u"Kindled. Any damage or healing the spell deals gains +1 per die."_s,
        u"Master's mark. The caster gains +2 to every spell check with this spell."_s,
        u"Twofold gift. Roll 1d4 each time the spell is cast: (1-2) it works as standard; (3) it takes a second target; (4) its effect is twice as strong."_s,
        u"Seeing glass. The spell may be cast on any creature the caster can see in a mirror, a still pool or a crystal, whatever the distance."_s,
        u"Quickened. Once a day the caster may cast the spell in a heartbeat, on top of their other actions."_s,
        u"Dawn to dawn. Once a day the caster may make one casting of the spell last until the next sunrise, whatever its usual duration."_s,
        u"Perfect form. The first casting of the spell each day succeeds as if the spell check had reached the highest result the spell knows."_s,
    };
    // Row 1 is at index 0 and row 98 at index 97. QList::value returns an empty string for an
    // index outside the list, where at() or the index operator would be an error, so a wrong
    // number such as 0 or 99 gives a heading with no text below it rather than a crash.
    return rows.value(n - 1);
}
