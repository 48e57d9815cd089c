// SPDX-License-Identifier: GPL-3.0-or-later
// Tramello's parser and its whole command line against the video-name-parser package, in one run on
// the same release names: node compare.mjs [TRAMELLO-BENCH [BENCHMARK OPTION...]]
// The peer is measured before and after Tramello, and each side keeps its best figure, so that a
// busy moment of a shared machine does not land on one side only.
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const here = fileURLToPath(new URL('.', import.meta.url));
const bench = process.argv[2] ?? `${here}../../build/bench/tramello-bench`;
const extra = process.argv.slice(3);

const peer = () => {
    const output = execFileSync(process.execPath, [`${here}video-name-parser.mjs`], { encoding: 'utf8' });
    const found = /(\d+) names\/s/.exec(output);
    if (!found)
        throw new Error(`unexpected output of the peer: ${output}`);
    return Number(found[1]);
};

const tramello = () => {
    const output = execFileSync(bench, [
        '--benchmark_filter=^(parseReleaseNames|cliParse/.*)$',
        '--benchmark_format=json',
        '--benchmark_repetitions=3',
        ...extra,
    ], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit'], maxBuffer: 1 << 26 });
    const best = new Map();
    for (const run of JSON.parse(output).benchmarks) {
        if (run.run_type !== 'iteration' || run.error_occurred)
            continue;
        best.set(run.run_name, Math.max(best.get(run.run_name) ?? 0, run.items_per_second));
    }
    return best;
};

const peerBefore = peer();
const ours = tramello();
const peerRate = Math.max(peerBefore, peer());

const rows = [
    ['video-name-parser, in process, one thread', peerRate, null],
    ['Tramello parser, in process, one thread', ours.get('parseReleaseNames'), 8],
    ['tramello-cli parse, whole process, all cores', ours.get('cliParse/jobs:0/real_time'), 20],
    ['tramello-cli parse --jobs=1, whole process', ours.get('cliParse/jobs:1/real_time'), 6],
];
const width = Math.max(...rows.map(([label]) => label.length));
for (const [label, rate, target] of rows) {
    if (rate === undefined) {
        console.log(`${label.padEnd(width)}  not measured`);
        continue;
    }
    let line = `${label.padEnd(width)}  ${Math.round(rate).toLocaleString('en').padStart(10)} names/s`;
    if (target !== null) {
        const ratio = rate / peerRate;
        const met = ratio >= target ? 'met' : 'not met';
        line += `  ${ratio.toFixed(1).padStart(5)}x the peer (target ${target}x: ${met})`;
    }
    console.log(line);
}
console.log(`(peer: ${peerBefore} names/s before Tramello, ${peerRate} the best; Tramello: best of 3 repetitions)`);
