// The workload of bench/currency_bench.cpp on break_infinity.js: the same
// xorshift32 amounts, the same five operations in batches of 1024. Reads the
// C++ results (Google Benchmark JSON) from the file named on the command line
// and prints both rates and their ratio.
'use strict';

const fs = require('fs');
const Decimal = require('break_infinity.js');

const BATCH = 1024;

function inputs() {
  let s = 2463534242;
  const next = () => {
    s ^= s << 13; s >>>= 0;
    s ^= s >>> 17;
    s ^= s << 5; s >>>= 0;
    return s;
  };
  const a = [], b = [];
  for (let i = 0; i < BATCH; i++) {
    const va = next() % 4000000000 + 1, za = next() % 30;
    const vb = next() % 4000000000 + 1, zb = next() % 30;
    a.push(Decimal.fromMantissaExponent(va, za));
    b.push(Decimal.fromMantissaExponent(vb, zb));
  }
  return { a, b };
}

// Operations per second of one batch body, run for at least half a second
// after a warm-up so the JIT has settled.
function rate(body) {
  let sink = 0;
  for (let i = 0; i < 200; i++) sink ^= body();
  let batches = 0;
  const start = process.hrtime.bigint();
  let elapsed = 0n;
  while (elapsed < 500000000n) {
    for (let i = 0; i < 50; i++) sink ^= body();
    batches += 50;
    elapsed = process.hrtime.bigint() - start;
  }
  if (sink === 0.5) console.log('');  // keeps the results alive
  return (batches * BATCH) / (Number(elapsed) / 1e9);
}

const { a, b } = inputs();
const js = {
  BM_Add: rate(() => { let n = 0; for (let i = 0; i < BATCH; i++) n += a[i].add(b[i]).exponent; return n; }),
  BM_Subtract: rate(() => { let n = 0; for (let i = 0; i < BATCH; i++) n += a[i].sub(b[i]).exponent; return n; }),
  BM_Multiply: rate(() => { let n = 0; for (let i = 0; i < BATCH; i++) n += a[i].mul(1.07).exponent; return n; }),
  BM_Compare: rate(() => { let n = 0; for (let i = 0; i < BATCH; i++) n += a[i].gt(b[i]) ? 1 : 0; return n; }),
  BM_ToString: rate(() => { let n = 0; for (let i = 0; i < BATCH; i++) n += a[i].toString().length; return n; }),
};

const cpp = {};
if (process.argv[2]) {
  const report = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
  for (const bm of report.benchmarks) {
    if (bm.items_per_second) cpp[bm.name] = bm.items_per_second;
  }
}

const pad = (s, n) => String(s).padEnd(n);
console.log(pad('operation', 14) + pad('C++ ops/s', 16) + pad('node ops/s', 16) + 'C++ / node');
for (const name of Object.keys(js)) {
  const c = cpp[name];
  console.log(pad(name.replace('BM_', ''), 14) + pad(c ? c.toExponential(3) : '-', 16) +
              pad(js[name].toExponential(3), 16) + (c ? (c / js[name]).toFixed(2) : '-'));
}
