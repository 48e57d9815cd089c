// SPDX-License-Identifier: GPL-3.0-or-later
// Names per second of the video-name-parser package on the benchmark's release names, one thread,
// in process, as bench_parser measures Tramello's parser: node video-name-parser.mjs [NAMES-FILE]
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const require = createRequire(import.meta.url);
const parse = require('video-name-parser');
const here = fileURLToPath(new URL('.', import.meta.url));
const file = process.argv[2] ?? `${here}../data/release-names.txt`;
const names = readFileSync(file, 'utf8').split('\n').filter((name) => name.length > 0);

let sink = 0;
const pass = () => {
    for (const name of names)
        sink += parse(name) ? 1 : 0;
};
// Warm-up, so that the compiler has settled before the clock runs.
const warmUpEnd = process.hrtime.bigint() + 1_000_000_000n;
while (process.hrtime.bigint() < warmUpEnd)
    pass();

let best = 0;
for (let repetition = 0; repetition < 5; ++repetition) {
    let parsed = 0;
    const start = process.hrtime.bigint();
    let elapsed = 0n;
    while (elapsed < 1_000_000_000n) {
        pass();
        parsed += names.length;
        elapsed = process.hrtime.bigint() - start;
    }
    best = Math.max(best, parsed / (Number(elapsed) / 1e9));
}
console.log(`video-name-parser ${Math.round(best)} names/s (best of 5, ${names.length} names, sink ${sink % 10})`);
