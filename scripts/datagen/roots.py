"""Tables that both fumbles.xml and spells.xml carry: the three degrees of
corruption (values 1 to 10) and deity disapproval (values 1 to 20). The spells tab
looks rows up by exact value, the fumble tab by threshold, so both files hold the
same consecutive rows."""

MINOR_CORRUPTION = [
    "The caster's fingernails turn black and grow back within the hour whenever cut.",
    "A faint smell of brimstone clings to the caster; dogs growl and horses shy away.",
    "The caster's shadow lags a heartbeat behind every movement.",
    "Warts bloom across the backs of both hands, cold to the touch.",
    "The caster's eyes take on a yellowed, feline gleam in dim light.",
    "Milk sours and bread moulds within a day in the caster's presence.",
    "The caster's voice grows hoarse and cracked, as if from years of shouting.",
    "One patch of hair turns stark white and never takes dye.",
    "The caster sweats a thin grey oil when casting; it stains whatever it touches.",
    "Small flames gutter and lean away from the caster as if from a draught.",
]

MAJOR_CORRUPTION = [
    "The caster's skin turns the colour of a week-old bruise. -1 Personality.",
    "Teeth lengthen into points; the caster can bite for 1d3 damage but speaks with a lisp.",
    "The caster's left hand withers to a claw: -1 to hit with weapons held in it.",
    "Eyes turn wholly black. The caster sees 30' in darkness, but bright sun dazzles: -1 to attacks outdoors by day.",
    "A third eye, lidless and blind, opens on the caster's brow. Common folk flee or attack on sight.",
    "Bones become light and brittle. -1 Stamina, but the caster moves 5' faster.",
    "The caster's flesh is cold as a corpse's and no fire warms it. Living animals will not approach.",
    "Patches of scales spread across neck and shoulders. +1 AC, -1 Personality.",
    "The caster's blood runs black and smokes when spilled; it stains stone.",
    "Each night the caster mutters in an unknown tongue; anyone who hears it has nightmares.",
]

GREATER_CORRUPTION = [
    "The caster's legs fuse into a serpent's tail. Speed 20', but no shoe, saddle or stair is easy again.",
    "The caster's face melts away, leaving smooth skin with eyes and a mouth that open only to speak or see. -2 Personality.",
    "Horns burst through the skull and curl back to the nape. -1d4 Personality, +1 to Will saves.",
    "The caster ages twenty years in one night; hair falls out and hands shake. -1 Strength, -1 Agility.",
    "Tentacles sprout from the caster's ribs, weak and writhing; they cannot hold anything but never stop moving.",
    "The caster's flesh turns translucent, showing bone and pulsing organs beneath. -2 Personality, and sunlight burns for 1 damage per hour.",
    "The caster no longer casts a shadow or a reflection. Animals, children and the devout sense something deeply wrong.",
    "A second mouth opens in the caster's palm and whispers secrets, lies and demands in equal measure.",
    "Bones warp and grow; the caster becomes a hunched giant, 2' taller, +1 Strength, -2 Agility, and nothing fits.",
    "The caster's soul thins. Permanently lose 1d3 points from each of Personality and Stamina, and a sliver of the caster's reflection belongs to something else.",
]

DEITY_DISAPPROVAL = [
    "A pang of guilt. The cleric must spend the next 10 minutes in quiet prayer or suffer -1 to spell checks until they do.",
    "The god frowns. -1 to all spell checks until the cleric next rests.",
    "The cleric must make a small sacrifice of food, drink or coin within the day, or face -1 to spell checks until they do.",
    "Cold sweat and shaking hands. -1 to all rolls for the next hour.",
    "The cleric's holy symbol grows hot and must be set down for 1 round.",
    "The god demands penance: no food tomorrow until the cleric has prayed for an hour at dawn.",
    "The cleric may not lay hands on the wounded until the next sunrise.",
    "A dark omen: a bird dies, milk curdles, a candle gutters. -2 to spell checks for the rest of the day.",
    "The cleric cannot turn the unholy for the rest of the day.",
    "The god is silent. The cleric loses the spell just cast for the day.",
    "The cleric must atone before the next service: a gift of 50 gp to a temple, or an equal deed of the god's choosing.",
    "Holy fire flares in the cleric's veins: 1d6 damage, and -1 to spell checks until the next dawn.",
    "The god's disapproval marks the cleric's brow with a visible sign; followers of the god know them as out of favour.",
    "The cleric's allies are cursed alongside: everyone within 20' takes -1 to all rolls for 1 hour.",
    "One random spell is barred from the cleric for 1d4 days.",
    "The cleric must undertake a quest of the god's choosing before the next new moon or lose all spells until it is done.",
    "Struck down by the god's wrath: the cleric takes 2d6 damage and falls unconscious for 1d4 rounds.",
    "The god withdraws. The cleric cannot cast any spell until a full day of prayer and fasting is complete.",
    "A lesser servant of the god appears to chastise the cleric and strips 1d3 Personality until a great deed restores it.",
    "Abandoned. The cleric loses all spells and the power to turn the unholy until they win back the god's favour through a great quest.",
]
