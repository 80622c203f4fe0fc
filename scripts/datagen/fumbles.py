"""The fumble tab's own tables. The three corruption tables and deity disapproval
come from roots.py so that the fumble tab and the spells tab agree."""

# Fumble die minus luck plus other modifiers: low is a stumble, high a disaster.
FUMBLES = [
    "A near miss with fate. The attacker recovers at once and nothing is lost.",
    "The attacker over-reaches and stumbles, but keeps footing. No further effect.",
    "A bad angle jars the arm. -1 to the attacker's next attack.",
    "The swing goes wide and leaves an opening. The nearest foe gets +2 to hit the attacker next round.",
    "The attacker's grip slips. Spend the next action re-gripping or attack at -2.",
    "Dirt, blood or sweat in the eyes. The attacker is -2 to attacks until the end of next round.",
    "The attacker tangles with an ally. Both lose their next action unless one makes a DC 10 Agility check.",
    "The weapon is knocked from the attacker's hand and lands 1d10 feet away.",
    "Off balance, the attacker falls prone. Standing costs the next move.",
    "A strap snaps and the attacker's armour hangs loose: AC is 2 worse until a round is spent fixing it.",
    "The attacker's weapon strikes stone or bone the wrong way and cracks: -2 damage until mended; a second such fumble breaks it.",
    "A wild back-swing strikes the nearest ally for normal damage (missiles hit the closest ally in the line of fire).",
    "The attacker twists a knee. Speed is halved for the rest of the fight.",
    "The weapon breaks outright. Magic weapons get a DC 15 save to resist.",
    "The attacker trips, falls and strikes their head: 1d4 damage and stunned for 1 round.",
    "Momentum carries the attacker onto their own weapon: normal damage to the attacker, and they drop prone.",
    "Catastrophe. The attacker's weapon shatters, they fall badly for 1d6 damage, and every foe within reach gets a free attack.",
]

# Rolled on a plain d8 when a spell goes wrong and the spell itself says nothing.
GENERIC_SPELL_MISFIRE = [
    "The spell strikes the caster instead of its target, with all its effects.",
    "The spell leaps to the nearest ally of the caster and takes effect on them.",
    "A thunderclap bursts from the caster's hands: everyone within 10', the caster included, is deafened for 1d6 rounds.",
    "The magic sours into smoke. The caster and everyone within 15' are blinded and choking for 1 round.",
    "The spell takes effect on a random creature within range, friend or foe alike.",
    "The caster's hands burn with the spell's energy: 1d6 damage, and no spell can be cast next round.",
    "The spell goes off in reverse: a harm heals, a light darkens, a ward opens, as the judge rules.",
    "The spell rebounds and hangs in the air for 1d4 rounds, then goes off at the worst possible moment.",
]
