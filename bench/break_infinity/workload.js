// The workload of bench/currency_bench.cpp on break_infinity.js: the same
// xorshift32 amounts and the same six operations in batches of 1024, the text
// by a suffix formatter written on the package's mantissa and exponent as a
// JavaScript idle game would write it (k, M, B, T, aa, ab, ..., digits cut).
//   node workload.js dump FILE        this side's results of one batch
//   node workload.js time FILE SECS   checks them against the C++ side's in FILE,
//                                     then prints each operation's rate as JSON
//   node workload.js report DIR       the table of every round in DIR
'use strict';

const fs = require('fs');
const path = require('path');

const BATCH = 1024;
const FACTOR = Math.fround(1.07);  // the C++ side's single-precision factor

// --- the suffix text ---

const SIGNS = ['', 'k', 'M', 'B', 'T'];
function buildSign(index) {
  let n = index - 5 + 26;
  let s = '';
  for (;;) {
    s = String.fromCharCode(97 + (n % 26)) + s;
    if (n <= 25) break;
    n = Math.floor(n / 26) - 1;
  }
  return s;
}
function sign(index) {
  if (index <= 0) return '';
  while (SIGNS.length <= index) SIGNS.push(buildSign(SIGNS.length));
  return SIGNS[index];
}

// m in [1, 10) times 10^e; nine significant digits at most, so the first
// three digits are m x 100 cut, with a margin for the binary mantissa.
function suffixText(d) {
  const m = d.mantissa;
  const e = d.exponent;
  if (m === 0) return '0';
  const n = e + 1;
  if (n < 3) return String(Math.round(e === 1 ? m * 10 : m));
  const head3 = Math.floor(m * 100 + 1e-9);
  const g = Math.floor(n / 3);
  const s = n - 3 * g;
  if (s === 0) return head3 + sign(g - 1);
  const t = String(head3);
  const dec = t.slice(s);
  return (dec === '00' || dec === '0' ? t.slice(0, s) : t.slice(0, s) + '.' + dec) + sign(g);
}

// --- the workload ---

function inputs(Decimal) {
  let s = 2463534242;
  const next = () => {
    s ^= s << 13; s >>>= 0;
    s ^= s >>> 17;
    s ^= s << 5; s >>>= 0;
    return s;
  };
  const a = [], b = [], high = [], low = [];
  for (let i = 0; i < BATCH; i++) {
    const va = next() % 999999999 + 1, za = next() % 30;
    const vb = next() % 999999999 + 1, zb = next() % 30;
    a.push(Decimal.fromMantissaExponent(va, za));
    b.push(Decimal.fromMantissaExponent(vb, zb));
    const aFirst = !b[i].gt(a[i]);
    high.push(aFirst ? a[i] : b[i]);
    low.push(aFirst ? b[i] : a[i]);
  }
  return { a, b, high, low };
}

function operations(Decimal) {
  const { a, b, high, low } = inputs(Decimal);
  const factor = new Decimal(FACTOR);
  return {
    Add: (i) => a[i].add(b[i]),
    Subtract: (i) => high[i].sub(low[i]),
    Multiply: (i) => a[i].mul(factor).round(),
    MultiplyFloor: (i) => a[i].mul(factor).floor(),
    Compare: (i) => a[i].gt(b[i]),
    ToString: (i) => suffixText(a[i]),
  };
}

function line(op, i, r) {
  if (typeof r === 'boolean') return `${op} ${i} ${r ? 1 : 0}`;
  if (typeof r === 'string') return `${op} ${i} ${r}`;
  if (r.mantissa === 0) return `${op} ${i} zero`;
  return `${op} ${i} ${(Math.log10(r.mantissa) + r.exponent).toFixed(12)}`;
}

function results(ops) {
  const out = [];
  for (let i = 0; i < BATCH; i++) for (const op of Object.keys(ops)) out.push(line(op, i, ops[op](i)));
  return out;
}

// Amounts agree to within the seven digits the C++ amount keeps; everything else exactly.
function same(mine, theirs) {
  if (mine === theirs) return true;
  const [opA, iA, ra] = mine.split(' ');
  const [opB, iB, rb] = theirs.split(' ');
  if (opA !== opB || iA !== iB || opA === 'Compare' || opA === 'ToString' || ra === 'zero' || rb === 'zero') return false;
  return Math.abs(Number(ra) - Number(rb)) < 1e-6;
}

function check(ops, file) {
  const mine = results(ops);
  const theirs = fs.readFileSync(file, 'utf8').split('\n').filter((l) => l.length > 0);
  if (mine.length !== theirs.length) throw new Error(`${theirs.length} results to check, expected ${mine.length}`);
  const differences = [];
  for (let i = 0; i < mine.length; i++) if (!same(mine[i], theirs[i])) differences.push(`"${mine[i]}" vs "${theirs[i]}"`);
  if (differences.length) throw new Error('results differ:\n' + differences.slice(0, 10).join('\n'));
}

// Operations per second of one operation over whole batches, after a warm-up
// so the JIT has settled.
function rate(op, seconds) {
  let sink = 0;
  const body = () => {
    let n = 0;
    for (let i = 0; i < BATCH; i++) {
      const r = op(i);
      n += typeof r === 'boolean' ? (r ? 1 : 0) : typeof r === 'string' ? r.length : r.exponent;
    }
    return n;
  };
  for (let i = 0; i < 200; i++) sink ^= body();
  let batches = 0;
  const start = process.hrtime.bigint();
  const limit = BigInt(Math.round(seconds * 1e9));
  let elapsed = 0n;
  while (elapsed < limit) {
    for (let i = 0; i < 20; i++) sink ^= body();
    batches += 20;
    elapsed = process.hrtime.bigint() - start;
  }
  if (sink === 0.5) console.log('');  // keeps the results alive
  return (batches * BATCH) / (Number(elapsed) / 1e9);
}

function median(values) {
  const v = [...values].sort((x, y) => x - y);
  const h = Math.floor(v.length / 2);
  return v.length % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

function report(dir) {
  const rounds = fs.readdirSync(dir).filter((f) => /^js-\d+\.json$/.test(f)).sort();
  const cppRates = {}, jsRates = {}, ratios = {};
  for (const f of rounds) {
    const n = f.match(/\d+/)[0];
    const js = JSON.parse(fs.readFileSync(path.join(dir, f), 'utf8'));
    const cppReport = JSON.parse(fs.readFileSync(path.join(dir, `cpp-${n}.json`), 'utf8'));
    for (const bm of cppReport.benchmarks) {
      const name = bm.name.replace('BM_', '');
      if (!bm.items_per_second || !js[name]) continue;
      (cppRates[name] ||= []).push(bm.items_per_second);
      (jsRates[name] ||= []).push(js[name]);
      (ratios[name] ||= []).push(bm.items_per_second / js[name]);
    }
  }
  const pad = (s, n) => String(s).padEnd(n);
  console.log(`${rounds.length} interleaved rounds; medians, ratio spread min..max`);
  console.log(pad('operation', 15) + pad('C++ ops/s', 13) + pad('node ops/s', 13) + pad('C++ / node', 12) + 'spread');
  let allAtLeastFive = true;
  for (const name of Object.keys(ratios)) {
    const r = median(ratios[name]);
    allAtLeastFive = allAtLeastFive && r >= 5;
    console.log(pad(name, 15) + pad(median(cppRates[name]).toExponential(3), 13) +
                pad(median(jsRates[name]).toExponential(3), 13) + pad(r.toFixed(2), 12) +
                `${Math.min(...ratios[name]).toFixed(2)}..${Math.max(...ratios[name]).toFixed(2)}`);
  }
  console.log(allAtLeastFive ? 'every operation at least 5 times as fast' : 'some operation below 5 times');
}

function main() {
  const [mode, arg, secs] = process.argv.slice(2);
  if (mode === 'report') return report(arg);
  const Decimal = require('break_infinity.js');
  const ops = operations(Decimal);
  if (mode === 'dump') {
    fs.writeFileSync(arg, results(ops).join('\n') + '\n');
    return;
  }
  if (mode === 'time') {
    check(ops, arg);
    const seconds = Number(secs || 0.2);
    const rates = {};
    for (const op of Object.keys(ops)) rates[op] = rate(ops[op], seconds);
    console.log(JSON.stringify(rates));
    return;
  }
  throw new Error('usage: workload.js dump FILE | time FILE [SECONDS] | report DIR');
}

main();
