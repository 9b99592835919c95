// The receipts of bench_escpos built with npm's ESC/POS encoders: the same
// text, row by row, the same paper width (32 or 48 characters), alignment,
// bold, double-height title, QR code and cut. Their encoders take structured
// calls, not HTML, so they are handed the receipt's rows as they print.
// Timed as bench_escpos times ours: in this process, after a warm-up, one
// receipt per round, fastest and median; then the ratio of ours to the
// fastest encoder's median.
//
//   node bench.mjs RESULTS.json      (written by bench_escpos --json)
//
// Installed with `npm ci --omit=optional` (scripts/bench does it in
// build-bench/escpos-npm): escpos's optional device adapters build native
// code; its printer module needs only get-pixels and qr-image, listed here.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import ReceiptPrinterEncoder from '@point-of-sale/receipt-printer-encoder';

const require = createRequire(import.meta.url);
const { printer: ThermalPrinter, types: PrinterTypes, CharacterSet } = require('node-thermal-printer');
// Its printer module alone: the package's index loads every device adapter.
const EscPosPrinter = require('escpos/printer');

// Read from the installed tree: some of the packages export no package.json.
const version = (name) =>
  JSON.parse(fs.readFileSync(new URL(`./node_modules/${name}/package.json`, import.meta.url), 'utf8')).version;

// The receipt in the shared row form: [label, value] pairs, [name, qty, total] items.
function halves(columns) {
  const value = Math.floor(columns / 2);
  return [columns - value, value];
}
function itemWidths(columns) {
  // Ours: name 7, quantity 2 and total 3 twelfths of the line.
  const qty = Math.round((columns * 2) / 12);
  const total = Math.round((columns * 3) / 12);
  return [columns - qty - total, qty, total];
}
const isGrand = (label) => /TOTAL|TOPLAM/i.test(label) && !/sous|sub|ara/i.test(label);

function buildWithReceiptPrinterEncoder(r, columns) {
  const e = new ReceiptPrinterEncoder({ columns, language: 'esc-pos', newline: '\n', feedBeforeCut: 5 });
  const [left, right] = halves(columns);
  const [nw, qw, tw] = itemWidths(columns);
  const bold = (text) => (enc) => enc.bold(true).text(text).bold(false);
  e.initialize().codepage('windows1252').newline();
  e.align('center').bold(true).height(2).line(r.title).height(1).bold(false).newline();
  for (const m of r.muted) e.line(m);
  e.align('left').newline().rule();
  e.table([{ width: left, align: 'left' }, { width: right, align: 'right' }], r.meta.map(([l, v]) => [l, bold(v)]));
  e.newline().rule();
  const items = [r.headers.map((h) => bold(h)), ...r.items];
  e.table([{ width: nw, align: 'left', overflow: 'wrap' }, { width: qw, align: 'center' }, { width: tw, align: 'right' }], items);
  e.newline().rule();
  e.table([{ width: left, align: 'left' }, { width: right, align: 'right' }],
    r.totals.map(([l, v]) => (isGrand(l) ? [bold(l), bold(v)] : [l, v])));
  e.newline().rule();
  e.align('center').line(r.footer).line(r.signature);
  e.align('left').newline().rule();
  e.align('center').bold(true).line(r.qrCaption).bold(false);
  e.qrcode(r.qrNumber, { model: 2, size: 4, errorlevel: 'l' });
  e.line(r.qrNumber);
  e.newline(2).cut('full');
  return e.encode();
}

function buildWithThermalPrinter(r, columns) {
  const p = new ThermalPrinter({ type: PrinterTypes.EPSON, width: columns, characterSet: CharacterSet.WPC1252 });
  const [nw, qw, tw] = itemWidths(columns);
  p.newLine();
  p.alignCenter();
  p.bold(true);
  p.setTextDoubleHeight();
  p.println(r.title);
  p.setTextNormal();
  p.bold(false);
  p.newLine();
  for (const m of r.muted) p.println(m);
  p.alignLeft();
  p.newLine();
  p.drawLine();
  const pair = ([l, v], bothBold) => p.tableCustom([
    { text: l, align: 'LEFT', width: 0.5, bold: bothBold },
    { text: v, align: 'RIGHT', width: 0.5, bold: true },
  ]);
  for (const row of r.meta) pair(row, false);
  p.newLine();
  p.drawLine();
  const item = ([n, q, t], bold) => p.tableCustom([
    { text: n, align: 'LEFT', cols: nw, bold },
    { text: q, align: 'CENTER', cols: qw, bold },
    { text: t, align: 'RIGHT', cols: tw, bold },
  ]);
  item(r.headers, true);
  for (const it of r.items) item(it, false);
  p.newLine();
  p.drawLine();
  for (const [l, v] of r.totals) {
    if (isGrand(l)) pair([l, v], true);
    else p.tableCustom([{ text: l, align: 'LEFT', width: 0.5 }, { text: v, align: 'RIGHT', width: 0.5 }]);
  }
  p.newLine();
  p.drawLine();
  p.alignCenter();
  p.println(r.footer);
  p.println(r.signature);
  p.alignLeft();
  p.newLine();
  p.drawLine();
  p.alignCenter();
  p.bold(true);
  p.println(r.qrCaption);
  p.bold(false);
  p.printQR(r.qrNumber, { cellSize: 4, correction: 'L', model: 2 });
  p.println(r.qrNumber);
  p.newLine();
  p.newLine();
  p.cut();
  return p.getBuffer();
}

// escpos draws its rules and splits its tables for 48 columns unless told the
// cells' widths: the rule is written out and every cell given its columns.
function buildWithEscpos(r, columns) {
  const p = new EscPosPrinter(null, { encoding: 'windows1252' });
  const [left, right] = halves(columns);
  const [nw, qw, tw] = itemWidths(columns);
  const rule = '-'.repeat(columns);
  p.hardware('init');
  p.print(Buffer.from([0x1b, 0x74, 16]));
  p.newLine();
  p.align('ct').style('b').size(1, 2).text(r.title).size(1, 1).style('normal');
  p.newLine();
  for (const m of r.muted) p.text(m);
  p.align('lt').newLine().text(rule);
  for (const [l, v] of r.meta) {
    p.tableCustom([{ text: l, align: 'LEFT', cols: left }, { text: v, align: 'RIGHT', cols: right }]);
  }
  p.newLine().text(rule);
  const item = ([n, q, t]) => p.tableCustom([
    { text: n, align: 'LEFT', cols: nw }, { text: q, align: 'CENTER', cols: qw }, { text: t, align: 'RIGHT', cols: tw },
  ]);
  p.style('b');
  item(r.headers);
  p.style('normal');
  for (const it of r.items) item(it);
  p.newLine().text(rule);
  for (const [l, v] of r.totals) {
    if (isGrand(l)) p.style('b');
    p.tableCustom([{ text: l, align: 'LEFT', cols: left }, { text: v, align: 'RIGHT', cols: right }]);
    if (isGrand(l)) p.style('normal');
  }
  p.newLine().text(rule);
  p.align('ct').text(r.footer).text(r.signature);
  p.align('lt').newLine().text(rule);
  p.align('ct').style('b').text(r.qrCaption).style('normal');
  p.qrcode(r.qrNumber, 3, 'L', 4);
  p.text(r.qrNumber);
  p.feed(2);
  p.cut(false, 5);
  return p.buffer.flush();
}

const encoders = [
  { name: `@point-of-sale/receipt-printer-encoder ${version('@point-of-sale/receipt-printer-encoder')}`,
    build: buildWithReceiptPrinterEncoder },
  { name: `escpos ${version('escpos')}`, build: buildWithEscpos },
  { name: `node-thermal-printer ${version('node-thermal-printer')}`, build: buildWithThermalPrinter },
];

// The slower encoders take tens of milliseconds a receipt: their rounds stop
// at about three seconds, never fewer than 100.
function measure(build, receipt, columns, maxRounds) {
  let bytes = 0;
  // Warm-up as bench_escpos's: a tenth of the rounds and at least half a
  // second (the JIT has compiled the encoder by then).
  const warm = Math.max(50, Math.floor(maxRounds / 10));
  const w0 = process.hrtime.bigint();
  let warmed = 0;
  for (; warmed < warm || process.hrtime.bigint() - w0 < 500000000n; ++warmed) bytes = build(receipt, columns).length;
  const perRoundUs = Number(process.hrtime.bigint() - w0) / 1000 / warmed;
  const rounds = Math.max(100, Math.min(maxRounds, Math.floor(3e6 / perRoundUs)));
  const us = new Float64Array(rounds);
  let sink = 0;
  for (let i = 0; i < rounds; ++i) {
    const t0 = process.hrtime.bigint();
    sink += build(receipt, columns).length;
    us[i] = Number(process.hrtime.bigint() - t0) / 1000;
  }
  if (sink !== bytes * rounds) console.error('the output changed between rounds');
  us.sort();
  return { minUs: us[0], medianUs: us[Math.floor(rounds / 2)], bytes, rounds };
}

const file = process.argv[2];
if (!file) {
  console.error('usage: node bench.mjs RESULTS.json');
  process.exit(2);
}
const results = JSON.parse(fs.readFileSync(file, 'utf8'));
const rounds = results.rounds;
console.log(`npm ESC/POS encoders on the same receipts, Node ${process.version}, up to ${rounds} rounds after warm-up (us per receipt)`);
console.log(`${'lines'.padStart(6)} ${'paper'.padStart(6)}  ${'encoder'.padEnd(46)} ${'min'.padStart(9)} ${'median'.padStart(9)} ${'bytes'.padStart(7)} ${'rounds'.padStart(6)}`);
for (const c of results.cases) {
  const columns = c.paper === 80 ? 48 : 32;
  let fastest = null;
  for (const enc of encoders) {
    const f = measure(enc.build, c.receipt, columns, rounds);
    if (!fastest || f.medianUs < fastest.medianUs) fastest = { ...f, name: enc.name };
    console.log(`${String(c.lines).padStart(6)} ${String(c.paper).padStart(6)}  ${enc.name.padEnd(46)} ${f.minUs.toFixed(1).padStart(9)} ${f.medianUs.toFixed(1).padStart(9)} ${String(f.bytes).padStart(7)} ${String(f.rounds).padStart(6)}`);
  }
  console.log(`${String(c.lines).padStart(6)} ${String(c.paper).padStart(6)}  ${'ours (bench_escpos)'.padEnd(46)} ${c.minUs.toFixed(1).padStart(9)} ${c.medianUs.toFixed(1).padStart(9)} ${String(c.bytes).padStart(7)} ${String(rounds).padStart(6)}`);
  console.log(`${''.padStart(14)}ratio ours / fastest (${fastest.name.split(' ')[0]}): median ${(c.medianUs / fastest.medianUs).toFixed(2)}, min ${(c.minUs / fastest.minUs).toFixed(2)}`);
}
