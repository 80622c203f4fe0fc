// Times the published dice package over the terms in the file given, one a line, with
// one warm-up pass and the best of several, as bench_batch does for ours. The second
// argument is the node_modules folder the package was installed into.
'use strict';
const fs = require('fs');
const path = require('path');
const modules = process.argv[3] || path.join(__dirname, 'node_modules');
const { DiceRoll } = require(path.join(modules, '@dice-roller', 'rpg-dice-roller'));

const passes = 10;
const terms = fs.readFileSync(process.argv[2], 'utf8').split('\n').filter((t) => t.length > 0);

let checksum = 0;
let best = 0;
for (let pass = 0; pass <= passes; ++pass) {
  const start = process.hrtime.bigint();
  for (const t of terms) {
    checksum += String(new DiceRoll(t).total).length;
  }
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  if (pass > 0 && (pass === 1 || ms < best)) best = ms;
}
console.log(`terms ${terms.length}, passes ${passes} (best shown), checksum ${checksum}`);
console.log(`npm_ms ${best.toFixed(3)}`);
