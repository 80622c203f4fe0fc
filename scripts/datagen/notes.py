"""Rules notes of the tools tab's reference: (category, title, text)."""

NOTES = [
    # --- classes ---
    ("classes", "0-Level Characters",
     "Every hero begins as a commoner with a trade, a weapon that fits it and a few coppers. "
     "A player usually runs three or four of them through a first adventure; most will die.\n"
     "Hit points: 1d4 plus Stamina modifier (minimum 1). Attack bonus +0, action die d20.\n"
     "A 0-level character who survives an adventure and earns 10 experience points chooses a class and becomes level 1."),
    ("classes", "Warrior",
     "Hit die d12. Warriors add their level to every attack roll and half their level, rounded up, to damage.\n"
     "A warrior who drops a foe may step 5' and strike at another within reach, once per round.\n"
     "Warriors score critical hits on a natural 19 or 20 and roll the Warriors and Sellswords crit table; from level 6 they "
     "use the Champions table and crit on 18 to 20."),
    ("classes", "Thief",
     "Hit die d6. Thieves live by their skills: sneaking, hiding, climbing, picking locks, finding and disarming traps, "
     "forging, disguise and reading forbidden tongues. Each skill is a d20 roll plus the skill bonus against a difficulty.\n"
     "Backstab: an attack on an unaware foe from behind gains +4 to hit and is an automatic critical on the Rogues and "
     "Skirmishers table.\n"
     "A thief who spends Luck adds 2 to the roll for each point, and regains 1 spent point each week of rest."),
    ("classes", "Wizard",
     "Hit die d4. Wizards learn spells from tomes, patrons and forbidden places and cast them with a spell check: "
     "1d20 plus caster level plus Intelligence modifier.\n"
     "A spell that fails is often lost for the day; a natural 1 means misfire, corruption or patron taint.\n"
     "Wizards may spellburn: sacrifice points of Strength, Agility or Stamina to add the same number to one spell check."),
    ("classes", "Cleric",
     "Hit die d8. Clerics call on their god: the spell check is 1d20 plus caster level plus Personality modifier.\n"
     "A cleric's spells are not lost on a failure, but every failed check widens the disapproval range by 1. "
     "A natural roll within the disapproval range angers the god: roll on the Deity Disapproval table.\n"
     "The disapproval range resets to 1 each morning after prayer. Clerics may turn the unholy and lay hands on the wounded."),
    ("classes", "Turning the Unholy",
     "A cleric presents the holy symbol and makes a spell check (Luck modifier applies) against all unholy creatures within 30'. "
     "Low results drive off only the weakest; high results send greater horrors fleeing or destroy them outright.\n"
     "What counts as unholy depends on the cleric's god: undead, demons and the servants of rival gods are typical."),
    ("classes", "Laying on Hands",
     "A cleric heals by touch with a spell check. A bare success closes 1d4 hit points of wounds; each higher band of the "
     "result heals more, up to 4d8 and the cure of a poison or disease. A failed check counts towards disapproval like any other cleric spell."),
    ("classes", "Level Advancement",
     "Experience points are earned per encounter: 0 for trivial, up to 4 for deadly ones.\n"
     "A 0-level survivor reaches level 1 at the end of the first adventure. Level 2: 40 XP. Level 3: 100. Level 4: 180. "
     "Level 5: 300. Level 6: 450. Level 7: 650. Level 8: 900. Level 9: 1,200. Level 10: 1,600.\n"
     "At each level roll the class hit die and add it, with Stamina modifier, to maximum hit points."),
    ("classes", "Patrons",
     "A wizard may bind themself to a patron: a demon lord, a dead god, an elemental prince. The bond brings spells of "
     "the patron's own and the power to call for aid.\n"
     "The price is patron taint: when a spell goes badly wrong, the patron's nature seeps into the caster's body and fate. "
     "A wizard with no patron suffers corruption instead."),
    ("classes", "Ability Modifiers",
     "Score 3: -3. 4-5: -2. 6-8: -1. 9-12: 0. 13-15: +1. 16-17: +2. 18: +3.\n"
     "Strength: melee attack and damage. Agility: AC, missile attack, Reflex. Stamina: hit points, Fortitude. "
     "Personality: Will, cleric spell checks. Intelligence: wizard spell checks, languages. Luck: the lucky sign, and it can be burned."),

    # --- combat ---
    ("combat", "Initiative",
     "At the start of combat everyone rolls 1d20 plus Agility modifier. Act from highest to lowest; "
     "ties go to the higher Agility, then to a coin flip. The order holds for the whole fight."),
    ("combat", "Attack Rolls",
     "Roll the action die (usually d20), add the attack bonus and modifiers, and compare to the target's Armour Class. "
     "Equal or higher hits.\n"
     "Melee adds Strength modifier to hit and damage; missiles add Agility modifier to hit only."),
    ("combat", "Critical Hits",
     "A natural 20 (or a warrior's wider threat range) is a critical hit. The attack hits whatever the AC and the attacker "
     "rolls the critical die for their class and level on the crit table that fits them, adding Luck modifier.\n"
     "Commoners and casters use table I, thieves II, warriors III, seasoned champions IV; monsters roll on their own tables."),
    ("combat", "Fumbles",
     "A natural 1 on an attack is a fumble: the attack misses and the attacker rolls on the Fumbles table. The judge sets the "
     "die: small for a nimble, lightly armed fighter, large for one weighed down in iron. Subtract the Luck modifier: the lucky stumble less."),
    ("combat", "Dice Chain",
     "The dice go d3, d4, d5, d6, d7, d8, d10, d12, d14, d16, d20, d24, d30. A penalty moves a roll one step down the chain "
     "(d20 to d16), a bonus one step up (d20 to d24). Two-weapon fighting, untrained weapons and desperate acts all use the chain."),
    ("combat", "Two Weapons",
     "Fighting with a weapon in each hand gives one attack with each, both one step down the dice chain. A character with "
     "Agility 15 or better rolls the main hand at full die."),
    ("combat", "Firing into Melee",
     "A missile shot into a melee has a 50% chance of targeting an ally instead; roll the attack against whoever it flies at."),
    ("combat", "Cover and Concealment",
     "Partial cover: +2 AC. Good cover: +4 AC and +2 to Reflex saves. Darkness or fog: attackers roll one step down the dice chain."),
    ("combat", "Morale",
     "Monsters and hirelings check morale when half their number fall, when their leader dies, or when something terrible "
     "happens: roll 1d20 plus their Hit Dice. Below 11 they break and flee, or throw down their arms."),
    ("combat", "Dying",
     "At 0 hit points a character falls and is dying, losing 1 more hit point each round. An ally who spends an action binding "
     "the wounds stops the loss. A character whose hit points fall below minus their Stamina score is dead."),
    ("combat", "Stunts",
     "Anyone may try a trip, shove, disarm or grab in place of an attack: roll the attack as usual at -2. On a hit the foe "
     "makes a Reflex or Fortitude save against 10 plus the attacker's level or suffers the stunt. Huge foes ignore it."),
    ("combat", "Healing",
     "A night's rest restores 1 hit point, or 2 with full bed rest and care. Ability points lost to spellburn return at 1 point "
     "per day of rest. Lost Luck does not return, except for thieves."),

    # --- general ---
    ("general", "Luck",
     "Luck is a score like any other, but it can be burned: spend points permanently to add the same number to any roll. "
     "Most Luck spent is gone for good.\n"
     "The Luck modifier also applies to the character's lucky sign, to crit rolls and, subtracted, to fumble rolls."),
    ("general", "Spellburn",
     "Before a spell check a wizard may burn points of Strength, Agility or Stamina, in any mix, adding one to the check for "
     "each point. The points heal at 1 per day of rest. A spellburn of 20 draws the caster's level in once more."),
    ("general", "Spell Checks",
     "Roll the action die plus caster level and the ability modifier. The total is read on the spell's own table: low totals "
     "fail, 12 or more usually succeeds at level 1 (14 at level 2, and so on), and higher totals give ever greater effects.\n"
     "A natural 20 adds the caster level once more."),
    ("general", "Corruption",
     "Dark magic leaves its mark. When a spell calls for corruption, roll on the spell's own corruption table; some results "
     "send the caster on to the minor, major or greater corruption tables. Luck helps: it is subtracted from the spell's own "
     "roll and added to the roll on those tables."),
    ("general", "Deity Disapproval",
     "When a cleric's natural roll falls within their disapproval range, roll 1d4 for each point of the range on the Deity "
     "Disapproval table, subtracting Luck modifier. Small sums bring penance; large ones bring the god's wrath."),
    ("general", "Saving Throws",
     "Fortitude resists poison, disease and bodily harm; Reflex avoids blasts, traps and falls; Will withstands charms, fear "
     "and the touch of other minds. Roll 1d20 plus the save against the difficulty, usually 10 plus the source's level."),
    ("general", "Skill Checks",
     "Anyone can try anything. Roll 1d20 if the character is trained (by class or occupation), one step down the dice chain if not, and add the "
     "matching ability modifier. Easy tasks are 5, ordinary ones 10, hard ones 15, heroic ones 20."),
    ("general", "Languages",
     "Everyone speaks the common tongue. Each point of Intelligence modifier brings one more language; wizards learn "
     "another each level from their studies. Beasts, demons and the dead have tongues of their own."),
    ("general", "Movement and Time",
     "A round is about 10 seconds; a turn is 10 minutes. A character moves 30' per round and may act once, or move twice. "
     "Heavy armour slows movement by 5' or 10'. Travel over open land covers about 20 miles a day."),
    ("general", "Encumbrance and Gear",
     "A character can carry what is reasonable: a weapon or two, armour, a pack and a few days of food. Beyond that the judge "
     "may slow them by 5' per extra load and give -1 to Agility checks."),
]
