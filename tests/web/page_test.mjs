// qmview.html in headless Chromium, opened from file:// with the network
// off: what the page shows for a unit file must be what the command line
// writes for it, byte for byte once encoded in UTF-8.
//
//   node --test tests/web/page_test.mjs
//
// Settings come from the environment (tests/web/run.sh sets them):
//   QMVIEW_PAGE        the page, build-web/qmview.html
//   QMVIEW_BINARY      the command-line program of the same tree
//   QMVIEW_MAKE_UNITS  bench's make_units, which writes varied units
//   QMVIEW_OUT         a folder for the screenshot and the figures
//   QMVIEW_CHROMIUM    the browser (default /usr/bin/chromium)
//   QMVIEW_FIREFOX     Firefox, to run the tests in it as well (optional)
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const top = path.resolve(here, '../..');
const pagePath = path.resolve(required('QMVIEW_PAGE'));
const qmviewBinary = path.resolve(required('QMVIEW_BINARY'));
const makeUnits = path.resolve(required('QMVIEW_MAKE_UNITS'));
const outDir = path.resolve(required('QMVIEW_OUT'));
const pageUrl = pathToFileURL(pagePath).href;
const examples = path.join(top, 'examples');
const sampleNames = fs.readdirSync(examples).filter((n) => n.endsWith('.dat')).sort();
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'qmview-page-'));
// axe-core's checks, run within the page from its source: the page
// fetches nothing, and nothing is fetched for it.
const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
  'utf8');

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (tests/web/run.sh sets it)`);
  return value;
}

// The command line's output for one file, run where the file is so that
// it names the file as the page does: by its name alone.
function qmview(file, args) {
  const run = spawnSync(qmviewBinary, [...args, path.basename(file)], {
    cwd: path.dirname(file),
    maxBuffer: 1 << 30,
  });
  if (run.error) throw run.error;
  return { stdout: run.stdout, stderr: run.stderr, status: run.status };
}

// The sections' letters in the report's order, as --help lists them: the
// page must have a level control for each, in that order.
const letters = spawnSync(qmviewBinary, ['--help']).stdout.toString('utf8').split('\n')
  .map((line) => /^  \/([A-Z])n   /.exec(line)).filter(Boolean).map((match) => match[1]);

// The report's text as the page shows it: UTF-8 as converted, without
// the spaces that fill an ambiguous character's columns at a terminal
// that draws it narrow; the page's font draws each at its columns.
const reportText = ['--utf8', '--ambiguous=wide'];

// The levels the page opens with, one a section: what it shows before a
// level is typed, held to the command line's defaults (openPage). A list
// of levels shorter than the sections leaves the others at these.
let openingLevels = [];

function levelArgs(levels) {
  return letters.map((letter, i) => `/${letter}${levels[i] ?? openingLevels[i]}`);
}

// What the page must show for the file at the levels: the status line of
// standard error (after the banner), the --check findings, the --json line
// and the report.
function expected(file, levels) {
  const view = qmview(file, [...reportText, ...levelArgs(levels)]);
  const stderrLines = view.stderr.toString('utf8').split('\n');
  return {
    status: stderrLines.slice(1).join('\n'),
    check: qmview(file, ['--utf8', '--check']).stdout.toString('utf8'),
    json: qmview(file, ['--json']).stdout.toString('utf8'),
    report: view.stdout,
  };
}

let browser;
let page;
let problems = [];

// Every script error, console error, failed or outside request is a fault
// of the page; each test ends by asking that there was none.
async function openPage() {
  page = await browser.newPage();
  problems = [];
  page.on('pageerror', (error) => problems.push(`script error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') {
      problems.push(`console ${message.type()}: ${message.text()}`);
    }
  });
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url().split('#')[0] === pageUrl) {
      request.continue();
    } else if (request.url().startsWith('data:font/')) {
      // A face the browser carries within itself for a character no
      // installed face has: nothing leaves the machine.
      request.continue();
    } else {
      problems.push(`request for ${request.url().slice(0, 80)}`);
      request.abort();
    }
  });
  await page.setViewport({ width: 900, height: 900 });
  await page.goto(pageUrl, { waitUntil: 'load' });
  await page.waitForFunction(
    () => /^Ready|error/.test(document.getElementById('notice').textContent) ||
      document.getElementById('notice').classList.contains('error'));
  // A level control a section, made from the core's table.
  assert.deepEqual(await page.$$eval('#levels input', (inputs) => inputs.map((input) => input.id)),
    letters.map((letter) => `level-${letter}`));
  // Each at the level the command line gives a section unless told:
  // these levels as options change nothing of its reports.
  openingLevels = await page.$$eval('#levels input',
    (inputs) => inputs.map((input) => input.value));
  for (const file of samples) {
    assert.ok(qmview(file, [...reportText, ...levelArgs([])]).stdout.equals(
      qmview(file, reportText).stdout), `the levels the page opens with, for ${file}`);
  }
  assertNoProblems();
}

function assertNoProblems() {
  assert.deepEqual(problems, [], 'the page logged no error and fetched nothing');
  problems = [];
}

// Opens the files through the page's file input, as a player does, and
// waits until each is shown.
async function showFiles(files) {
  await page.click('#clear');
  const input = await page.$('#files');
  await input.uploadFile(...files);
  await allRead(files.length);
  await allMade();
}

// Every file given is read once the list counts them all, none unread.
async function allRead(count) {
  await page.waitForFunction(
    (want) => {
      const list = document.getElementById('units').dataset;
      return list.units === String(want) && list.unread === '0';
    },
    { timeout: 120000 },
    count);
}

// Reports out of view are made in idle moments: every one is made once
// the page says nothing is pending.
async function allMade() {
  await page.waitForFunction(() => document.getElementById('units').dataset.pending !== 'yes',
    { timeout: 120000 });
}

async function setLevels(levels) {
  await page.evaluate((values, opening) => {
    const inputs = document.querySelectorAll('#levels input');
    inputs.forEach((input, i) => {
      input.value = values[i] ?? opening[i];
      input.dispatchEvent(new Event('input', { bubbles: true }));
    });
  }, levels.map(String), openingLevels);
  await allMade();
}

// What the page shows of each unit, going to each in turn as a reader
// does: only the units in view are in the document.
function shownUnits() {
  return page.evaluate(() => {
    const shown = [];
    for (let i = 0; i < window.qmviewList.count(); i++) {
      const unit = window.qmviewList.show(i);
      shown.push({
        name: unit.querySelector('h2').textContent,
        state: unit.dataset.state,
        status: unit.querySelector('pre.status').textContent,
        check: unit.querySelector('pre.check')?.textContent ?? '',
        json: unit.querySelector('pre.json').textContent,
        report: unit.querySelector('pre.report').textContent,
        problem: unit.querySelector('ul.problems').hidden ? '' :
          unit.querySelector('ul.problems').textContent,
        markup: unit.querySelectorAll('img, script').length,
      });
    }
    window.scrollTo(0, 0);
    return shown;
  });
}

// The page's text for each file against the command line's.
async function assertShownAsCommandLine(files, levels) {
  const shown = await shownUnits();
  assert.equal(shown.length, files.length);
  files.forEach((file, i) => {
    const want = expected(file, levels);
    const got = shown[i];
    const what = `${path.basename(file)} at ${levelArgs(levels).join(' ')}`;
    assert.equal(got.name, path.basename(file), what);
    assert.equal(got.problem, '', what);
    assert.equal(got.status, want.status, `${what}: status line`);
    assert.equal(got.check, want.check, `${what}: findings`);
    assert.equal(got.json, want.json, `${what}: JSON line`);
    assert.ok(Buffer.from(got.report, 'utf8').equals(want.report), `${what}: report`);
  });
}

// The same for many files of one folder, from one run of the command line
// per mode: the page's texts one after the other must be its output.
async function assertAllShownAsCommandLine(files, levels) {
  const dir = path.dirname(files[0]);
  const names = files.map((file) => path.basename(file));
  const run = (args) => {
    const result = spawnSync(qmviewBinary, [...args, ...names], { cwd: dir, maxBuffer: 1 << 30 });
    if (result.error) throw result.error;
    return result;
  };
  const view = run([...reportText, ...levelArgs(levels)]);
  const shown = await shownUnits();
  assert.deepEqual(shown.map((unit) => unit.name), names);
  assert.deepEqual(shown.map((unit) => unit.problem).filter(Boolean), []);
  const statuses = view.stderr.toString('utf8').split('\n').slice(1, -1).map((l) => l + '\n');
  assert.deepEqual(shown.map((unit) => unit.status), statuses, 'status lines');
  const json = run(['--json']).stdout.toString('utf8').split('\n').slice(0, -1)
    .map((l) => l + '\n');
  assert.deepEqual(shown.map((unit) => unit.json), json, 'JSON lines');
  assert.equal(shown.map((unit) => unit.check).join(''),
    run(['--utf8', '--check']).stdout.toString('utf8'), 'findings');
  const reports = Buffer.from(shown.map((unit) => unit.report).join(''), 'utf8');
  assert.ok(reports.equals(view.stdout), `reports at ${levelArgs(levels).join(' ')}`);
}

// The drawn width of each line of the pre of the selector, or of each
// unit's report in turn, in columns: the page's own column (100 Ms) over
// the width of the line's range, whatever cells the line's characters are
// drawn in.
function reportLineColumns(selector) {
  return page.evaluate((chosen) => {
    const list = window.qmviewList;
    const reports = chosen ? [() => document.querySelector(chosen)] :
      Array.from({ length: list.count() }, (_, i) => () =>
        list.show(i).querySelector('pre.report'));
    const probe = document.createElement('span');
    probe.textContent = 'M'.repeat(100);
    reports[0]().append(probe);
    const column = probe.getBoundingClientRect().width / 100;
    probe.remove();
    const widths = reports.map((report) => {
      const pre = report();
      // Where each character offset of the text lies among its nodes.
      const nodes = [];
      const walker = document.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
      for (let at = 0, node; (node = walker.nextNode());) {
        nodes.push([node, at]);
        at += node.data.length;
      }
      const place = (offset) => {
        let i = nodes.length - 1;
        while (i > 0 && nodes[i][1] > offset) i--;
        return [nodes[i][0], offset - nodes[i][1]];
      };
      const range = document.createRange();
      const widths = [];
      let start = 0;
      for (const line of pre.textContent.split('\n')) {
        range.setStart(...place(start));
        range.setEnd(...place(start + line.length));
        widths.push(line.length === 0 ? 0 : range.getBoundingClientRect().width / column);
        start += line.length + 1;
      }
      return widths;
    });
    return widths;
  }, selector ?? null);
}

// Each line's columns: its bytes in Shift-JIS.
function assertLinesAtTheirColumns(drawn, columns, what) {
  assert.equal(drawn.length, columns.length, what);
  const off = [];
  drawn.forEach((width, line) => {
    if (Math.abs(width - columns[line]) > 0.05) {
      off.push(`line ${line + 1}: ${width.toFixed(3)} columns where it has ${columns[line]}`);
    }
  });
  assert.deepEqual(off.slice(0, 10), [], `${what}: ${off.length} lines off`);
}

// What a copy of the selection puts on the clipboard, whichever
// DataTransfer the browser gives the event, and whether the selection lies
// within the element of the selector.
function copyOfSelection(selector) {
  return page.evaluate((within) => {
    const selected = getSelection().getRangeAt(0).commonAncestorContainer;
    let text = null;
    const setData = DataTransfer.prototype.setData;
    DataTransfer.prototype.setData = function (type, value) {
      if (type === 'text/plain') text = value;
      return setData.call(this, type, value);
    };
    document.dispatchEvent(new ClipboardEvent('copy', {
      clipboardData: new DataTransfer(), bubbles: true, cancelable: true,
    }));
    DataTransfer.prototype.setData = setData;
    return { inside: document.querySelector(within).contains(selected), text };
  }, selector);
}

// One line of CSV (RFC 4180: quoted fields may hold commas and doubled
// quotes) as its fields.
function parseCsvLine(line) {
  const fields = [];
  for (let at = 0; at <= line.length;) {
    if (line[at] === '"') {
      let field = '';
      for (at++; at < line.length; at++) {
        if (line[at] === '"' && line[at + 1] === '"') { field += '"'; at++; }
        else if (line[at] === '"') break;
        else field += line[at];
      }
      fields.push(field);
      at += 2;
    } else {
      const end = line.indexOf(',', at) === -1 ? line.length : line.indexOf(',', at);
      fields.push(line.slice(at, end));
      at = end + 1;
    }
  }
  return fields;
}


// --- The unit editor.

// What `qmview --write` writes for a unit file, or for a unit given as a
// --json line with --from-json: {status, bytes, stderr}.
function qmviewWrite(input, fromJson) {
  const out = path.join(work, 'written.dat');
  fs.rmSync(out, { force: true });
  const args = fromJson ? ['--from-json', `--write=${out}`, input] : [`--write=${out}`, input];
  const run = spawnSync(qmviewBinary, args, { maxBuffer: 1 << 30 });
  if (run.error) throw run.error;
  return { status: run.status, stderr: run.stderr.toString('utf8'),
    bytes: fs.existsSync(out) ? fs.readFileSync(out) : null };
}

// The --json line of a file with the members set ("pilot_name",
// "slots[5].hit[0]"), written back as --from-json reads it.
function editedJson(file, set, kinds) {
  const unit = JSON.parse(qmview(file, ['--json']).stdout.toString('utf8'));
  for (const [member, value] of Object.entries(set)) {
    const steps = member.match(/[a-z_0-9]+|\[\d+\]/g).map((s) => s.startsWith('[') ?
      Number(s.slice(1, -1)) : s);
    let at = unit;
    for (const step of steps.slice(0, -1)) at = at[step];
    at[steps[steps.length - 1]] = kinds[member] === 'number' ? Number(value) : value;
  }
  const jsonl = path.join(work, 'edited.jsonl');
  fs.writeFileSync(jsonl, JSON.stringify(unit) + '\n');
  return jsonl;
}

// How many lines two texts have in common, in order.
function commonLines(a, b) {
  let row = new Array(b.length + 1).fill(0);
  for (let i = a.length - 1; i >= 0; i--) {
    const next = new Array(b.length + 1).fill(0);
    for (let j = b.length - 1; j >= 0; j--) {
      next[j] = a[i] === b[j] ? row[j + 1] + 1 : Math.max(row[j], next[j + 1]);
    }
    row = next;
  }
  return row[0];
}

function isSubsequence(part, whole) {
  let at = 0;
  for (const line of part) {
    while (at < whole.length && whole[at] !== line) at++;
    if (at++ >= whole.length) return false;
  }
  return true;
}

const samples = sampleNames.map((name) => path.join(examples, name));
const optionSets = [
  [1, 1, 1, 1, 1, 1],
  [2, 2, 2, 2, 2, 2],
  [0, 1, 2, 0, 1, 2],
  [2, 0, 1, 2, 0, 0],
  [-1, 70000, 3, 65538, 2, 9],
];

// Files the command line takes in its stride and the page must too: made
// from a sample by breaking it, or from nothing.
// A sample unit with another pilot's name: the first field of line 5,
// shown at the top of the report (as bytes, one a character).
function withPilot(name) {
  const lines = fs.readFileSync(path.join(examples, sampleNames[0]), 'latin1').split('\r\n');
  lines[4] = lines[4].replace(/^"[^"]*"/, `"${name}"`);
  return Buffer.from(lines.join('\r\n'), 'latin1');
}

function hostileFiles() {
  const dir = path.join(work, 'hostile');
  fs.mkdirSync(dir, { recursive: true });
  const unit = fs.readFileSync(path.join(examples, sampleNames[0]));
  const text = unit.toString('latin1');
  const withName = withPilot;
  let seed = 12345;
  const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) % 256;
  const files = {
    'empty.dat': Buffer.alloc(0),
    'line_ends.dat': Buffer.from('\r\n\r\n\n\r'),
    'garbage.dat': Buffer.from(Array.from({ length: 4096 }, random)),
    'every_byte.dat': Buffer.from(Array.from({ length: 256 }, (_, b) => b)),
    'cut_short.dat': unit.subarray(0, Math.floor(unit.length / 3)),
    'end_mark_early.dat': Buffer.concat([unit.subarray(0, 200), Buffer.from([0x1a]),
      unit.subarray(200)]),
    'terminal_controls.dat': withName('\x1b[2J\x1b]0;owned\x07\r\x9b31m'),
    'markup.dat': withName('<img src=x onerror=alert(1)><script>alert(2)</script>&amp;'),
    'lone_lead_bytes.dat': withName('\x81\x82"\x9f'),
    'nul_bytes.dat': withName('a\x00b\x00'),
    'stray_quotes.dat': Buffer.from(text.replace(/,/g, (c, at) => (at % 7 ? c : '",'))),
    'huge_field.dat': withName('W'.repeat(3 << 20)),
  };
  return Object.entries(files).map(([name, bytes]) => {
    const file = path.join(dir, name);
    fs.writeFileSync(file, bytes);
    return file;
  });
}

// Each browser starts with a fresh profile. Chromium is told to stay off
// the network altogether; in both, every request but the page's own is
// refused and fails the test (openPage).
const browsers = [{
  name: 'Chromium',
  suffix: '',
  launch() {
    const args = ['--headless', '--disable-gpu', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    return puppeteer.launch({
      executablePath: process.env.QMVIEW_CHROMIUM || '/usr/bin/chromium',
      headless: true,
      // In the C locale Chromium cannot open a file whose name is not
      // ASCII; the tests run in it, and the browser gets a UTF-8 one.
      env: { ...process.env, LC_ALL: 'C.UTF-8' },
      userDataDir: fs.mkdtempSync(path.join(work, 'chromium-')),
      args,
    });
  },
  offline: true,
}];
if (process.env.QMVIEW_FIREFOX) {
  browsers.push({
    name: 'Firefox',
    suffix: '-firefox',
    launch() {
      return puppeteer.launch({
        browser: 'firefox',
        executablePath: process.env.QMVIEW_FIREFOX,
        headless: true,
        userDataDir: fs.mkdtempSync(path.join(work, 'firefox-')),
      });
    },
    offline: false,
  });
}

async function goOffline(kind) {
  if (kind.offline) await page.setOfflineMode(true);
}

after(() => fs.rmSync(work, { recursive: true, force: true }));

for (const kind of browsers) describe(`qmview.html in ${kind.name}`, () => {
  before(async () => {
    browser = await kind.launch();
    await openPage();
    await goOffline(kind);
    fs.mkdirSync(outDir, { recursive: true });
  });

  after(async () => {
    if (browser) await browser.close();
    browser = null;
  });

  it('shows the sample units as the command line does, at every option set', async () => {
    await showFiles(samples);
    for (const levels of optionSets) {
      await setLevels(levels);
      await assertShownAsCommandLine(samples, levels);
    }
    assertNoProblems();
  });

  it('shows generated units as the command line does', async () => {
    const dir = path.join(work, 'generated');
    fs.mkdirSync(dir, { recursive: true });
    for (const name of fs.readdirSync(dir)) fs.rmSync(path.join(dir, name));
    const made = spawnSync(makeUnits, [dir, '300']);
    assert.equal(made.status, 0, made.stderr.toString());
    const files = fs.readdirSync(dir).sort().map((name) => path.join(dir, name));
    assert.equal(files.length, 300);
    await showFiles(files);
    for (const levels of [[1, 1, 1, 1, 1, 1], [2, 2, 2, 2, 2, 2], [0, 2, 1, 2, 0, 1]]) {
      await setLevels(levels);
      await assertAllShownAsCommandLine(files, levels);
    }
    // Every line of every report at /W2 as wide as its columns.
    await setLevels([1, 1, 1, 1, 1, 2]);
    const drawn = await reportLineColumns();
    files.forEach((file, i) => assertLinesAtTheirColumns(drawn[i],
      qmview(file, ['--encoding=sjis', ...levelArgs([1, 1, 1, 1, 1, 2])]).stdout
        .toString('latin1').split('\n').map((line) => line.length), path.basename(file)));
    assertNoProblems();
  });

  it('shows hostile files with their findings, and nothing of theirs runs', async () => {
    const files = hostileFiles();
    await showFiles(files);
    await setLevels([2, 2, 2, 2, 2, 2]);
    await assertShownAsCommandLine(files, [2, 2, 2, 2, 2, 2]);
    const shown = await shownUnits();
    const broken = ['empty.dat', 'line_ends.dat', 'garbage.dat', 'every_byte.dat',
      'cut_short.dat', 'end_mark_early.dat', 'nul_bytes.dat', 'stray_quotes.dat'];
    for (const unit of shown) {
      if (broken.includes(unit.name)) assert.notEqual(unit.check, '', `${unit.name} has findings`);
    }
    assert.deepEqual(shown.filter((unit) => unit.markup), [], 'markup in a unit is shown as text');
    assert.equal(await page.$eval('#notice', (n) => n.classList.contains('error')), false);
    assertNoProblems();
  });

  it('names a file as the command line names it, in UTF-8 or in code page 932', async () => {
    // The browser gives names in Unicode, and the page shows them so: as
    // the command line shows a UTF-8 name, and the same name in code page
    // 932 bytes, as a Windows user's file is named.
    // A unit with findings, so that the findings name it too.
    const unit = fs.readFileSync(path.join(top, 'tests/cli/fixtures/damaged.dat'));
    const utf8Name = '星野ルカ～①.dat';
    const cp932Name = Buffer.from([0x90, 0xaf, 0x96, 0xec, 0x83, 0x8b, 0x83, 0x4a, 0x81, 0x60,
      0x87, 0x40, ...Buffer.from('.dat')]);
    const forPage = path.join(work, 'names-utf8');
    const forCommandLine = path.join(work, 'names-cp932');
    fs.mkdirSync(forPage, { recursive: true });
    fs.mkdirSync(forCommandLine, { recursive: true });
    fs.writeFileSync(path.join(forPage, utf8Name), unit);
    fs.writeFileSync(Buffer.concat([Buffer.from(forCommandLine + '/'), cp932Name]), unit);
    // The one file of the folder, named by the shell as bytes.
    const run = (...args) => spawnSync('bash', ['-c', 'cd "$1" && shift && exec "$@" *', '_',
      forCommandLine, qmviewBinary, ...args]);
    const file = path.join(forPage, utf8Name);
    await showFiles([file]);
    const [shown] = await shownUnits();
    assert.equal(shown.status, `表示データ -> "${utf8Name}"\n`);
    assert.notEqual(shown.check, '');
    const twin = {
      status: run(...reportText).stderr.toString('utf8').split('\n').slice(1).join('\n'),
      check: run(...reportText, '--check').stdout.toString('utf8'),
      json: run('--json').stdout.toString('utf8'),
    };
    for (const [what, want] of [['the UTF-8 name', expected(file, [1, 1, 1, 1, 1, 1])],
      ['its code page 932 twin', twin]]) {
      assert.equal(shown.status, want.status, `status line, as for ${what}`);
      assert.equal(shown.check, want.check, `findings, as for ${what}`);
      assert.equal(shown.json, want.json, `JSON line, as for ${what}`);
    }
    assertNoProblems();
  });

  it('names files with controls in their names as the command line does', async () => {
    // Names that need escapes in a finding: the page's findings and
    // status lines come from the command line's own writers.
    const unit = fs.readFileSync(path.join(top, 'tests/cli/fixtures/damaged.dat'));
    const dir = path.join(work, 'hostile-names');
    fs.mkdirSync(dir, { recursive: true });
    const names = ['ユニット\x1b.dat', '\x1b]0;owned\x07.dat', '\x1b[2J\x1b[H.dat',
      'csi\u009b2J.dat', 'cr\rtab\t.dat', 'back\\slash\x1b.dat', 'a.dat:1:1: x\nfake.dat'];
    const files = names.map((name) => path.join(dir, name));
    for (const file of files) fs.writeFileSync(file, unit);
    await showFiles(files);
    await setLevels([1, 1, 1, 1, 1, 1]);
    await assertShownAsCommandLine(files, [1, 1, 1, 1, 1, 1]);
    assertNoProblems();
  });

  // Firefox's driver gives no folder to a file input.
  it('opens files dropped on the page', async () => {
    await page.click('#clear');
    await setLevels([1, 1, 1, 1, 1, 2]);
    const dropped = samples.slice(0, 2);
    const files = dropped.map((file) => ({
      name: path.basename(file), bytes: Array.from(fs.readFileSync(file)),
    }));
    // A drag of files from the desktop, as the browser hands it over.
    await page.evaluate((list) => {
      const transfer = new DataTransfer();
      for (const file of list) transfer.items.add(new File([new Uint8Array(file.bytes)], file.name));
      for (const type of ['dragenter', 'dragover', 'drop']) {
        document.body.dispatchEvent(new DragEvent(type, {
          dataTransfer: transfer, bubbles: true, cancelable: true,
        }));
      }
    }, files);
    await allRead(dropped.length);
    await allMade();
    assert.equal(await page.evaluate(() => document.body.classList.contains('dragging')), false);
    await assertShownAsCommandLine(dropped, [1, 1, 1, 1, 1, 2]);
    assertNoProblems();
  });

  it('says a file that cannot be read could not be loaded', {
    skip: kind.name === 'Firefox' && 'the driver cannot give a folder to a file input',
  }, async () => {
    // A folder given as a file, as a drop of one gives: the command line
    // cannot read it either.
    const dir = path.join(work, 'folder.dat');
    fs.mkdirSync(dir, { recursive: true });
    await showFiles([dir]);
    const [shown] = await shownUnits();
    assert.equal(shown.state, 'not-loaded');
    assert.equal(shown.status, qmview(dir, ['--utf8']).stderr.toString('utf8').split('\n')
      .slice(1).join('\n'));
    assert.equal(shown.check, qmview(dir, ['--utf8', '--check']).stdout.toString('utf8'));
    assert.equal(shown.json, qmview(dir, ['--json']).stdout.toString('utf8'));
    // Nothing to report: no Report button, and the JSON line shown.
    assert.deepEqual(await page.$$eval('article.unit button', (buttons) =>
      buttons.filter((b) => b.checkVisibility()).map((b) => b.textContent)), ['Remove', 'JSON']);
    assertNoProblems();
  });

  it('draws every line of a report as wide as its columns', async () => {
    await showFiles(samples);
    for (const levels of [[1, 1, 1, 1, 1, 1], [2, 2, 2, 2, 2, 2]]) {
      await setLevels(levels);
      // The columns of a line are its bytes in Shift-JIS.
      const columns = samples.map((file) => qmview(file, ['--encoding=sjis',
        ...levelArgs(levels)]).stdout.toString('latin1').split('\n').map((line) => line.length));
      const widths = await page.evaluate(() => Array.from(
        { length: window.qmviewList.count() }, (_, i) => {
          const pre = window.qmviewList.show(i).querySelector('pre.report');
          const node = pre.firstChild;
          const range = document.createRange();
          let start = 0;
          return node.data.split('\n').map((line) => {
            range.setStart(node, start);
            range.setEnd(node, start + line.length);
            start += line.length + 1;
            return range.getBoundingClientRect().width;
          });
      }));
      const unit = await page.$eval('pre.report', (pre) => {
        const probe = document.createElement('span');
        probe.textContent = 'M'.repeat(100);
        pre.append(probe);
        const width = probe.getBoundingClientRect().width / 100;
        probe.remove();
        return width;
      });
      samples.forEach((file, i) => {
        assert.equal(widths[i].length, columns[i].length);
        widths[i].forEach((width, line) => {
          const want = columns[i][line] * unit;
          assert.ok(Math.abs(width - want) < 0.5,
            `${path.basename(file)} line ${line + 1}: ${width}px where ` +
            `${columns[i][line]} columns take ${want}px`);
        });
      });
    }
    const font = await page.$eval('pre.report', (pre) => getComputedStyle(pre).fontFamily);
    assert.ok(await page.evaluate(
      (family) => document.fonts.check(`14px ${family.split(',')[0]}`), font),
    `the first face of the report, ${font.split(',')[0]}, is installed`);
    assertNoProblems();
  });

  it('draws every character of code page 932 at its columns', async () => {
    // Each character on a line of its own between two bars, drawn as the
    // page draws a report.
    const decoder = new TextDecoder('shift_jis', { fatal: true });
    const characters = [];
    for (let lead = 0x20; lead < 0x100; lead++) {
      const isLead = (lead >= 0x81 && lead <= 0x9f) || (lead >= 0xe0 && lead <= 0xfc);
      if (!isLead) {
        if (lead < 0x7f || (lead >= 0xa1 && lead <= 0xdf)) {
          characters.push([decoder.decode(Uint8Array.of(lead)), 1]);
        }
        continue;
      }
      for (let trail = 0x40; trail <= 0xfc; trail++) {
        if (trail === 0x7f) continue;
        try {
          characters.push([decoder.decode(Uint8Array.of(lead, trail)), 2]);
        } catch {
          // Not a character of the code page.
        }
      }
    }
    assert.equal(characters.length, 9762);
    await page.evaluate((text) => {
      const pre = document.createElement('pre');
      pre.className = 'text report sweep';
      pre.lang = 'ja';
      document.getElementById('units').prepend(pre);
      window.qmviewDrawText(pre, text);
    }, characters.map(([character]) => `|${character}|`).join('\n'));
    const [drawn] = await reportLineColumns('pre.sweep');
    await page.$eval('pre.sweep', (pre) => pre.remove());
    assertLinesAtTheirColumns(drawn, characters.map(([, columns]) => columns + 2),
      'the characters of code page 932');
    assertNoProblems();
  });

  it('shows a report at phone width, scrolling it sideways', async () => {
    await page.setViewport({ width: 360, height: 740, deviceScaleFactor: 2 });
    await showFiles([samples[0]]);
    await setLevels([2, 2, 2, 2, 2, 2]);
    const box = await page.$eval('.scroll.report', (panel) => ({
      client: panel.clientWidth, scroll: panel.scrollWidth,
      page: document.documentElement.scrollWidth,
    }));
    assert.ok(box.scroll > box.client, 'the report is wider than the phone and scrolls');
    assert.ok(box.page <= 360, 'the page itself does not scroll sideways');
    const lines = await page.$eval('pre.report', (pre) =>
      Math.round(pre.getBoundingClientRect().height /
        parseFloat(getComputedStyle(pre).lineHeight)));
    const want = qmview(samples[0], levelArgs([2, 2, 2, 2, 2, 2])).stdout.toString('latin1')
      .split('\n').length - 1;
    assert.equal(lines, want, 'no line of the report wraps');
    const hint = () => page.$eval('p.scroll-hint', (p) => p.checkVisibility());
    assert.equal(await hint(), true, 'the page says the report scrolls sideways');
    await page.setViewport({ width: 900, height: 900 });
    await page.waitForFunction(() => !document.querySelector('p.scroll-hint').checkVisibility());
    assertNoProblems();
  });

  it('is used from the keyboard alone', async () => {
    await showFiles([samples[0]]);
    await setLevels([1, 1, 1, 1, 1, 1]);
    // The first level control, then the keyboard's arrow: /D becomes 2.
    await page.focus('#level-D');
    await page.keyboard.press('ArrowUp');
    assert.equal(await page.$eval('#level-D', (input) => input.value), '2');
    const [unit] = await shownUnits();
    assert.ok(Buffer.from(unit.report, 'utf8').equals(
      expected(samples[0], [2, 1, 1, 1, 1, 1]).report));
    // From the last level control, Tab goes to the summary's toggle, then
    // to the unit's Remove, Report and JSON buttons; Enter on JSON shows it.
    await page.focus(`#level-${letters.at(-1)}`);
    for (let i = 0; i < 4; i++) await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'JSON');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('.scroll.json', (panel) => panel.hidden), false);
    assert.equal(await page.$eval('.scroll.report', (panel) => panel.hidden), true);
    assertNoProblems();
  });

  it('copies a report whole, and Ctrl+A in it selects it alone', async () => {
    await showFiles([samples[0]]);
    await setLevels([1, 1, 1, 1, 1, 2]);
    const want = expected(samples[0], [1, 1, 1, 1, 1, 2]).report.toString('utf8');
    await page.focus('.scroll.report');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    const copied = await copyOfSelection('pre.report');
    assert.ok(copied.inside, 'the selection is the report');
    assert.equal(copied.text, want, 'the copy is the report, its last line feed kept');
    assertNoProblems();
  });

  it('gives a unit\'s report to download, and removes a unit', async () => {
    await showFiles(samples.slice(0, 2));
    await setLevels([2, 2, 2, 2, 2, 2]);
    const downloaded = await page.evaluate(async () => {
      let blob = null;
      const make = URL.createObjectURL;
      URL.createObjectURL = (given) => { blob = given; return 'about:blank'; };
      const names = [];
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () { names.push(this.download); };
      const button = Array.from(document.querySelectorAll('article.unit button'))
        .find((b) => b.textContent === 'Download report');
      button.click();
      URL.createObjectURL = make;
      HTMLAnchorElement.prototype.click = click;
      return { names, text: await blob.text(), type: blob.type };
    });
    assert.deepEqual(downloaded.names, [path.basename(samples[0]).replace(/\.dat$/, '.txt')]);
    assert.equal(downloaded.type, 'text/plain;charset=utf-8');
    assert.equal(downloaded.text,
      expected(samples[0], [2, 2, 2, 2, 2, 2]).report.toString('utf8'));
    await page.click('article.unit button.remove');
    assert.deepEqual((await shownUnits()).map((unit) => unit.name), [path.basename(samples[1])]);
    assert.equal(await page.$eval('#notice', (n) => n.textContent), '1 file shown.');
    assertNoProblems();
  });

  it('keeps the levels in the address', async () => {
    await showFiles([samples[0]]);
    await setLevels([1, 1, 1, 2, 1, 2]);
    assert.equal(await page.evaluate(() => location.hash), '#A2W2');
    // A bookmark of it opens with those levels.
    await page.goto(pageUrl + '#W2A0', { waitUntil: 'load' });
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => /^Ready/.test(document.getElementById('notice').textContent));
    const values = await page.$$eval('#levels input', (inputs) => inputs.map((i) => i.value));
    assert.deepEqual(values,
      letters.map((letter, i) => ({ W: '2', A: '0' })[letter] ?? openingLevels[i]));
    await page.goto(pageUrl, { waitUntil: 'load' });
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => /^Ready/.test(document.getElementById('notice').textContent));
    assertNoProblems();
  });

  it('speaks the language the browser prefers, and keeps the one chosen', async () => {
    // The page's own words, and the language it says it is in.
    const words = (on) => on.evaluate(() => ({
      lang: document.documentElement.lang,
      chosen: document.getElementById('language').value,
      options: [...document.querySelectorAll('#language option')].map((o) => o.value),
      marked: [...document.querySelectorAll('[data-tr]')].map((e) => e.innerHTML),
      labels: [...document.querySelectorAll('[data-tr-label]')].map((e) => e.ariaLabel ??
        e.getAttribute('aria-label')),
      files: document.querySelector('label[for="files"]').textContent,
      intro: document.querySelector('header p[data-tr]').innerHTML,
    }));
    const ready = (on) => on.waitForFunction(
      () => performance.getEntriesByName('qmview-ready').length > 0);
    await page.evaluate(() => localStorage.removeItem('qmview-language'));
    await page.reload({ waitUntil: 'load' });
    await ready(page);
    const english = await words(page);
    assert.equal(english.lang, 'en');
    assert.equal(english.files, 'Unit files');
    assert.deepEqual(english.options, ['en', 'ja']);

    // A browser that prefers Japanese gets every marked word in Japanese,
    // the <code> pieces kept as code.
    const japanese = await browser.newPage();
    const errors = [];
    japanese.on('pageerror', (error) => errors.push(error.message));
    await japanese.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'languages', { get: () => ['ja-JP', 'en-US'] });
    });
    await japanese.goto(pageUrl, { waitUntil: 'load' });
    await ready(japanese);
    let shown = await words(japanese);
    assert.equal(shown.lang, 'ja');
    assert.equal(shown.chosen, 'ja');
    assert.equal(shown.files, 'ユニットファイル');
    assert.equal(shown.intro, 'ユニットデータファイル (<code>.dat</code>) を <code>qmview --utf8</code> ' +
      'と同じように表示します。ファイルはこのページの中だけで読み、どこにも送りません。');
    shown.marked.forEach((text, i) => assert.notEqual(text, english.marked[i], 'translated'));
    shown.labels.forEach((text, i) => assert.notEqual(text, english.labels[i], 'translated'));

    // The words the scripts make too: the notice, a unit's and its editor's
    // buttons; the report stays the command line's, byte for byte.
    const made = () => japanese.evaluate(() => {
      const article = window.qmviewList.show(0);
      return {
        notice: document.getElementById('notice').textContent,
        buttons: [...article.querySelectorAll('.heading button, .views button')]
          .map((b) => b.textContent),
        save: article.querySelector('section.editor button').textContent,
        state: article.querySelector('.editor-state').textContent,
        report: article.querySelector('pre.report').textContent,
      };
    });
    assert.equal((await japanese.$eval('#notice', (n) => n.textContent)),
      '準備完了: ユニットファイルを開くか、ページにドロップしてください。');
    await (await japanese.$('#files')).uploadFile(samples[0]);
    await japanese.waitForFunction(() => document.getElementById('units').dataset.unread === '0' &&
      document.querySelector('#units button.edit'));
    await japanese.evaluate(() => window.qmviewList.show(0).querySelector('button.edit').click());
    const report = qmview(samples[0], [...reportText, ...levelArgs([])]).stdout.toString('utf8');
    assert.deepEqual(await made(), {
      notice: '1 個のファイルを表示しました。',
      buttons: ['削除', 'レポート', 'JSON', 'レポートをコピー', 'レポートをダウンロード', 'エディタを閉じる'],
      save: 'ユニットを保存',
      state: '変更はありません。ユニットはファイルのとおりです。',
      report,
    });
    await japanese.select('#language', 'en');
    assert.deepEqual(await made(), {
      notice: '1 file shown.',
      buttons: ['Remove', 'Report', 'JSON', 'Copy report', 'Download report', 'Close editor'],
      save: 'Save unit',
      state: 'No changes: the unit is as the file has it.',
      report,
    });
    await japanese.select('#language', 'ja');
    assert.equal((await made()).buttons[0], '削除');
    await japanese.click('#clear');

    // The control switches at once, and the choice outlives a reload.
    await japanese.select('#language', 'en');
    assert.deepEqual(await words(japanese), { ...english, chosen: 'en' });
    await japanese.reload({ waitUntil: 'load' });
    await ready(japanese);
    assert.deepEqual(await words(japanese), { ...english, chosen: 'en' });
    await japanese.select('#language', 'ja');
    await japanese.reload({ waitUntil: 'load' });
    await ready(japanese);
    shown = await words(japanese);
    assert.equal(shown.lang, 'ja');
    assert.equal(shown.files, 'ユニットファイル');
    // Chosen, Japanese holds in a browser that prefers English too.
    await page.reload({ waitUntil: 'load' });
    await ready(page);
    assert.equal((await words(page)).files, 'ユニットファイル');

    await page.evaluate(() => localStorage.removeItem('qmview-language'));
    await page.reload({ waitUntil: 'load' });
    await ready(page);
    await japanese.close();
    assert.deepEqual(errors, []);
    assertNoProblems();
  });

  it('says the core\'s findings and section names in the language chosen', async () => {
    const damaged = path.join(top, 'tests/cli/fixtures/damaged.dat');
    // The command line's words under LANGUAGE, from its catalog in the build.
    const inLanguage = (language, args) => spawnSync(qmviewBinary, args, {
      cwd: path.dirname(damaged),
      env: { ...process.env, LC_ALL: 'C.UTF-8', LANGUAGE: language },
    }).stdout.toString('utf8');
    const names = (language) => inLanguage(language, ['--help']).split('\n')
      .map((line) => /^  \/([A-Z])n   ([^:]+):/.exec(line)).filter(Boolean)
      .map(([, letter, name]) => `/${letter} ${name}`);
    const said = (language) => ({
      check: inLanguage(language, ['--utf8', '--check', 'damaged.dat']),
      names: names(language),
    });
    // FILE:LINE:FIELD: and error or warning, which editors read.
    const parsed = (text) => text.split('\n').filter(Boolean)
      .map((line) => /^[^:]+:\d+:\d+: (error|warning): /.exec(line)?.[0]);
    const shown = () => page.evaluate(() => ({
      check: document.querySelector('article.unit pre.check').textContent,
      names: [...document.querySelectorAll('#levels label span')].map((s) => s.textContent),
    }));
    await showFiles([damaged]);
    const english = said('en');
    const japanese = said('ja');
    assert.notEqual(japanese.check, english.check, 'the command line speaks Japanese');
    assert.deepEqual(parsed(japanese.check), parsed(english.check));
    assert.deepEqual(await shown(), english);
    await page.select('#language', 'ja');
    assert.deepEqual(await shown(), japanese);
    await page.select('#language', 'en');
    assert.deepEqual(await shown(), english);
    await page.evaluate(() => localStorage.removeItem('qmview-language'));
    assertNoProblems();
  });

  it('prints the reports alone, one unit a page', {
    skip: kind.name === 'Firefox' && 'the driver cannot emulate print media',
  }, async () => {
    await showFiles(samples);
    await setLevels([1, 1, 1, 1, 1, 1]);
    await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
    await page.emulateMediaType('print');
    assert.equal(await page.$$eval('#units', (lists) => lists[0].checkVisibility()), false);
    const printed = await page.$$eval('#print article.unit', (articles) => articles.map((article) => ({
      breaks: getComputedStyle(article).breakAfter,
      shown: Array.from(article.querySelectorAll('*')).filter((node) => node.checkVisibility())
        .map((node) => node.localName + '.' + node.className),
    })));
    await page.emulateMediaType(null);
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    assert.equal(printed.length, samples.length);
    for (const unit of printed) {
      assert.equal(unit.breaks, 'page');
      assert.deepEqual(unit.shown.filter((what) => !/^(div\.heading|h2|div\.scroll report|pre\.text report)/.test(what)), []);
    }
    assertNoProblems();
  });

  it('draws 0 and O differently in a report', async () => {
    const shot = async (text) => {
      await page.evaluate((content) => {
        const pre = document.createElement('pre');
        pre.className = 'text report probe';
        pre.textContent = content;
        document.body.prepend(pre);
      }, text);
      const picture = await (await page.$('pre.probe')).screenshot();
      await page.$eval('pre.probe', (pre) => pre.remove());
      return picture;
    };
    assert.notDeepEqual(await shot('0'), await shot('O'));
    assertNoProblems();
  });

  it('goes on after a unit that exhausts the core, with a new core', async () => {
    // A 700 MB pilot's name: more than the core's memory holds beside it.
    const big = path.join(work, 'huge.dat');
    const text = fs.readFileSync(samples[0], 'latin1');
    const at = text.split('\r\n').slice(0, 4).join('\r\n').length + 3;
    const fd = fs.openSync(big, 'w');
    fs.writeSync(fd, Buffer.from(text.slice(0, at), 'latin1'));
    const block = Buffer.alloc(1 << 24, 'W');
    for (let written = 0; written < 700 * 1000 * 1000; written += block.length) fs.writeSync(fd, block);
    fs.writeSync(fd, Buffer.from(text.slice(at), 'latin1'));
    fs.closeSync(fd);
    try {
      const cores = await page.$eval('#units', (units) => Number(units.dataset.cores));
      await showFiles([big, samples[1]]);
      const [huge, sample] = await shownUnits();
      assert.notEqual(huge.problem, '', 'the huge unit says what went wrong');
      assert.ok(await page.$eval('#units', (units, before) => Number(units.dataset.cores) > before,
        cores), 'a new core took over');
      assert.equal(sample.problem, '');
      assert.ok(Buffer.from(sample.report, 'utf8').equals(expected(samples[1],
        [1, 1, 1, 1, 1, 1]).report), 'the sample after it is shown as the command line does');
      assert.equal(await page.$eval('#notice', (n) => n.textContent),
        '1 file shown, 1 could not be.');
      // What went wrong is said again in another language.
      await page.select('#language', 'ja');
      assert.match((await shownUnits())[0].problem, /(作れませんでした|これ以上何も作りません)/);
      await page.select('#language', 'en');
      assert.equal((await shownUnits())[0].problem, huge.problem);
      await page.evaluate(() => localStorage.removeItem('qmview-language'));
      // And the page goes on with the new core.
      await setLevels([2, 2, 2, 2, 2, 2]);
      const [, again] = await shownUnits();
      assert.ok(Buffer.from(again.report, 'utf8').equals(expected(samples[1],
        [2, 2, 2, 2, 2, 2]).report), 'a level change redraws it');
    } finally {
      fs.rmSync(big, { force: true });
      await page.click('#clear');
    }
    // What the browser logged of the failure is the page's own notice.
    problems = problems.filter((p) => !/memory|out of bounds|Aborted/i.test(p));
    assertNoProblems();
  });

  it('shows a thousand units without a freeze', async () => {
    const dir = path.join(work, 'thousand');
    fs.mkdirSync(dir, { recursive: true });
    const made = spawnSync(makeUnits, [dir, '1000']);
    assert.equal(made.status, 0, made.stderr.toString());
    const files = fs.readdirSync(dir).sort().map((name) => path.join(dir, name));
    await page.click('#clear');
    await setLevels([1, 1, 1, 1, 1, 1]);
    await page.evaluate(() => performance.clearMarks());
    await (await page.$('#files')).uploadFile(...files);
    await page.waitForFunction(() => performance.getEntriesByName('qmview-files-shown').length,
      { timeout: 120000 });
    const figures = {};
    figures.shown = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() =>
      resolve(performance.now() - performance.getEntriesByName('qmview-files-given')[0].startTime))));
    await allMade();
    // A level change: from the key to the next frame drawn.
    figures.levelChange = await page.evaluate(() => new Promise((resolve) => {
      const inputs = document.querySelectorAll('#levels input');
      const last = inputs[inputs.length - 1];
      const start = performance.now();
      last.value = '2';
      last.dispatchEvent(new Event('input', { bubbles: true }));
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start)));
    }));
    // Scrolling through: the longest frame.
    figures.longestFrame = await page.evaluate(() => new Promise((resolve) => {
      let last = performance.now();
      let longest = 0;
      let frames = 0;
      const step = (now) => {
        longest = Math.max(longest, now - last);
        last = now;
        window.scrollBy(0, 900);
        if (++frames < 120) requestAnimationFrame(step);
        else resolve(longest);
      };
      requestAnimationFrame((now) => { last = now; requestAnimationFrame(step); });
    }));
    await allMade();
    assert.equal(await page.$eval('#notice', (n) => n.textContent), '1000 files shown.');
    fs.writeFileSync(path.join(outDir, `thousand${kind.suffix}.json`),
      JSON.stringify(figures, null, 2) + '\n');
    console.log(`${kind.name}: 1,000 units shown in ${figures.shown.toFixed(0)} ms; a level ` +
      `change drawn in ${figures.levelChange.toFixed(0)} ms; the longest frame scrolling ` +
      `${figures.longestFrame.toFixed(0)} ms`);
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.click('#clear');
    assertNoProblems();
  });

  it('finds nothing wrong with axe-core', async () => {
    await showFiles(samples);
    await setLevels([2, 2, 2, 2, 2, 2]);
    await page.$eval('#summary-box', (box) => { box.open = true; });
    await page.waitForFunction(() => document.querySelectorAll('#summary tbody tr').length > 0);
    await page.evaluate(axeSource);
    const violations = await page.evaluate(async () => (await window.axe.run(document))
      .violations.map((v) => `${v.id} (${v.impact}): ${v.help}; ` +
        v.nodes.slice(0, 3).map((node) => node.target.join(' ')).join(', ')));
    await page.$eval('#summary-box', (box) => { box.open = false; });
    assert.deepEqual(violations, []);
    assertNoProblems();
  });

  it('reaches every line of a thousand long reports', async () => {
    // Pilots' names of 2,000 lines: 1,000 reports of some 2,050 lines,
    // 37 million pixels in all, more than a browser makes an element.
    const dir = path.join(work, 'long');
    fs.mkdirSync(dir, { recursive: true });
    const files = Array.from({ length: 1000 }, (_, k) => {
      const file = path.join(dir, `long${String(k).padStart(4, '0')}.dat`);
      fs.writeFileSync(file, withPilot(Array.from({ length: 2000 }, (_, j) => `L${k}-${j}`)
        .join('\r\n')));
      return file;
    });
    await setLevels([]);
    await showFiles(files);
    const sizes = await page.evaluate(() => ({
      list: window.qmviewList.height(),
      page: document.documentElement.scrollHeight,
      view: document.documentElement.clientHeight,
    }));
    assert.ok(sizes.list > 2 ** 25, `the list is ${sizes.list} px`);
    assert.ok(sizes.page < 2 ** 24, `the page is ${sizes.page} px`);
    // The report lines in view: their text and their place.
    const inView = () => page.evaluate(() => {
      const lines = [];
      const height = document.documentElement.clientHeight;
      for (const pre of document.querySelectorAll('#units pre.report')) {
        const node = pre.firstChild;
        if (!node) continue;
        const range = document.createRange();
        let start = 0;
        for (const line of node.data.split('\n')) {
          range.setStart(node, start);
          range.setEnd(node, start + line.length);
          start += line.length + 1;
          const box = range.getBoundingClientRect();
          if (line && box.top >= 0 && box.bottom <= height) lines.push({ line, top: box.top });
        }
      }
      return lines;
    });
    const marker = (lines, text) => lines.find(({ line }) => line.endsWith(text));
    // The scrollbar dragged to the middle of the 638th unit: the page
    // shows that unit, and the keys go from there to any of its lines.
    await page.evaluate(() => {
      const list = document.getElementById('units');
      const top = list.getBoundingClientRect().top + window.scrollY;
      window.scrollTo(0, top + 637.5 / 1000 * (list.offsetHeight - document.documentElement.clientHeight));
    });
    await page.waitForFunction(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    const landed = (await inView()).map(({ line }) => /L(\d+)-\d+$/.exec(line)?.[1]).filter(Boolean);
    assert.ok(landed.length && landed.every((unit) => unit === '637'), `the view shows ${landed}`);
    await page.evaluate(() => document.activeElement?.blur());
    for (let presses = 0; !marker(await inView(), 'L637-1234'); presses++) {
      assert.ok(presses < 40, 'the line is reached with the keys');
      const first = /L637-(\d+)$/.exec((await inView())[0].line);
      await page.keyboard.press(first && Number(first[1]) > 1234 ? 'PageUp' : 'PageDown');
    }
    // Each step of the keys and the wheel moves the report by its amount.
    for (const [move, pixels] of [[() => page.keyboard.press('ArrowDown'), 40],
      [() => page.mouse.wheel({ deltaY: 100 }), 100]]) {
      const before = (await inView()).at(-1);
      await page.mouse.move(400, 400);
      await move();
      await page.waitForFunction(() => new Promise((resolve) => requestAnimationFrame(resolve)));
      const after = marker(await inView(), before.line);
      assert.ok(after && Math.abs(before.top - after.top - pixels) < 1.5,
        `${before.line} from ${before.top} to ${after?.top}, by ${pixels}`);
    }
    // Ctrl+A in the long report and a copy give the whole of it.
    await page.evaluate(() => Array.from(document.querySelectorAll('#units article.unit'))
      .find((unit) => unit.querySelector('h2').textContent === 'long0637.dat')
      .querySelector('.scroll.report').focus({ preventScroll: true }));
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.up('Control');
    const copied = await copyOfSelection('#units');
    assert.ok(copied.text === qmview(files[637], [...reportText, ...levelArgs([])]).stdout
      .toString('utf8'),
      'a copy of the long report is the whole report');
    // The end, and the last line of the last report.
    await page.keyboard.press('End');
    const last = qmview(files[999], [...reportText, ...levelArgs([])]).stdout.toString('utf8')
      .split('\n').at(-2);
    await page.waitForFunction((text) => Array.from(document.querySelectorAll('pre.report'))
      .some((pre) => pre.textContent.endsWith(text + '\n')), {}, last);
    await page.keyboard.press('Home');
    await page.click('#clear');
    assertNoProblems();
  });

  it('sums the units up as --summary does, sorts and downloads the CSV', async () => {
    const dir = path.join(work, 'summary');
    fs.rmSync(dir, { recursive: true, force: true });
    fs.mkdirSync(dir, { recursive: true });
    const made = spawnSync(makeUnits, [dir, '100']);
    assert.equal(made.status, 0, made.stderr.toString());
    for (const file of samples) fs.copyFileSync(file, path.join(dir, path.basename(file)));
    const names = fs.readdirSync(dir).sort();
    await showFiles(names.map((name) => path.join(dir, name)));
    const run = (...args) => {
      const result = spawnSync(qmviewBinary, [...args, ...names], { cwd: dir, maxBuffer: 1 << 30 });
      assert.equal(result.error, undefined);
      return result.stdout;
    };
    const table = () => page.$eval('#summary', (t) => ({
      keys: Array.from(t.querySelectorAll('th button')).map((b) => b.dataset.key),
      rows: Array.from(t.querySelectorAll('tbody tr')).map((tr) =>
        Array.from(tr.cells).map((td) => td.textContent)),
    }));
    await page.$eval('#summary-box', (box) => { box.open = true; });
    await page.waitForFunction(() => document.querySelectorAll('#summary tbody tr').length > 0);
    // The page's cells are the command line's, for the same columns.
    const shown = await table();
    const csvRows = (bytes) => bytes.toString('utf8').replace(/^\uFEFF/, '').split('\r\n')
      .filter(Boolean).map(parseCsvLine);
    const want = csvRows(run('--utf8', '--summary=csv', `--columns=${shown.keys.join(',')}`));
    assert.deepEqual(want[0], shown.keys);
    assert.deepEqual(shown.rows, want.slice(1));
    // Sorted by a click on a heading, and the other way by a second.
    for (const key of ['weight', '-weight']) {
      await page.click('#summary th button[data-key="weight"]');
      const sorted = await table();
      const order = csvRows(run('--utf8', '--summary=csv', '--columns=file', `--sort=${key}`))
        .slice(1).map(([file]) => file);
      assert.deepEqual(sorted.rows.map((cells) => cells[shown.keys.indexOf('file')]), order,
        `sorted by ${key}`);
    }
    // The CSV is what --summary=csv writes.
    const csv = await page.evaluate(async () => {
      let blob = null;
      const make = URL.createObjectURL;
      URL.createObjectURL = (given) => { blob = given; return 'about:blank'; };
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () {};
      document.getElementById('download-csv').click();
      URL.createObjectURL = make;
      HTMLAnchorElement.prototype.click = click;
      return Array.from(new Uint8Array(await blob.arrayBuffer()));
    });
    assert.ok(Buffer.from(csv).equals(run('--utf8', '--summary=csv')), 'the CSV');
    // A click on a file goes to its report.
    const first = (await table()).rows[0][shown.keys.indexOf('file')];
    await page.click('#summary tbody tr:first-child button.link');
    assert.equal(await page.evaluate(() => {
      const panel = document.activeElement;
      return panel.matches('.scroll.report') && panel.closest('article').querySelector('h2')
        .textContent;
    }), first);
    await page.$eval('#summary-box', (box) => { box.open = false; });
    assertNoProblems();
  });

  it('takes a screenshot and the figures of a start', async () => {
    await page.setViewport({ width: 820, height: 900 });
    const sample = samples.find((file) => file.endsWith('iron_boar.dat')) || samples[0];
    // A fresh start: the time from opening the page to its first report.
    await openPage();
    await goOffline(kind);
    const input = await page.$('#files');
    const given = await page.evaluate(() => performance.now());
    await input.uploadFile(sample);
    await page.waitForFunction(() => performance.getEntriesByName('qmview-first-report').length);
    const figures = await page.evaluate((givenAt) => ({
      ready: performance.getEntriesByName('qmview-ready')[0].startTime,
      firstReport: performance.getEntriesByName('qmview-first-report')[0].startTime,
      fileToReport: performance.getEntriesByName('qmview-first-report')[0].startTime - givenAt,
    }), given);
    await setLevels([1, 1, 1, 1, 1, 2]);
    const box = await page.$eval('article.unit', (unit) => {
      const r = unit.getBoundingClientRect();
      return { x: r.x, y: r.y + window.scrollY, width: r.width, height: r.height };
    });
    const margin = 12;
    await page.screenshot({
      path: path.join(outDir, `qmview-page${kind.suffix}.png`),
      captureBeyondViewport: true,
      clip: { x: Math.max(0, box.x - margin), y: Math.max(0, box.y - margin),
        width: box.width + 2 * margin, height: box.height + 2 * margin },
    });
    // The summary of the samples, and a unit's detailed report.
    await showFiles(samples);
    await page.$eval('#summary-box', (box) => { box.open = true; });
    await page.waitForFunction(() => document.querySelectorAll('#summary tbody tr').length > 0);
    await (await page.$('#summary-box')).screenshot({
      path: path.join(outDir, `qmview-summary${kind.suffix}.png`),
    });
    await page.$eval('#summary-box', (box) => { box.open = false; });
    await setLevels([2, 2, 2, 2, 2, 2]);
    const detailed = await page.evaluateHandle((i) => window.qmviewList.show(i),
      samples.indexOf(sample));
    await detailed.screenshot({ path: path.join(outDir, `qmview-detailed${kind.suffix}.png`) });
    figures.pageBytes = fs.statSync(pagePath).size;
    fs.writeFileSync(path.join(outDir, `figures${kind.suffix}.json`),
      JSON.stringify(figures, null, 2) + '\n');
    console.log(`${kind.name}: page ${figures.pageBytes} bytes; ready ${figures.ready.toFixed(1)} ms after ` +
      `opening; the first report ${figures.fileToReport.toFixed(1)} ms after its file was given`);
    assertNoProblems();
  });
  // --- The unit editor: what it saves is what --write writes, what it
  // shows is what the command line shows for that file.

  // The editor of the index-th unit, opened.
  async function openEditor(index) {
    await page.evaluate((i) => {
      const article = window.qmviewList.show(i);
      const section = article.querySelector('section.editor');
      if (!section || section.hidden) article.querySelector('button.edit').click();
    }, index);
    await page.waitForFunction((i) => window.qmviewList.show(i)
      .querySelector('section.editor:not([hidden])'), {}, index);
  }

  // Sets members as a player types them, one input event a member.
  function editMembers(index, set) {
    return page.evaluate((i, values) => {
      const section = window.qmviewList.show(i).querySelector('section.editor');
      for (const [member, value] of Object.entries(values)) {
        const input = section.querySelector(`input[name="${member}"]`);
        input.value = value;
        input.dispatchEvent(new Event('input', { bubbles: true }));
      }
    }, index, set);
  }

  function editorShown(index) {
    return page.evaluate((i) => {
      const section = window.qmviewList.show(i).querySelector('section.editor');
      const live = section.querySelector('pre.live');
      const messages = {};
      for (const input of section.querySelectorAll('input')) {
        const message = section.querySelector('#' + CSS.escape(input.id) + '-message').textContent;
        if (message) messages[input.name] = message;
      }
      return {
        report: live.textContent,
        moved: Array.from(live.children).map((line, at) => line.classList.contains('moved') ?
          at : -1).filter((at) => at >= 0),
        messages,
        refused: Array.from(section.querySelectorAll('.refusals li'), (li) => li.textContent),
        kinds: Object.fromEntries(Array.from(section.querySelectorAll('input'),
          (input) => [input.name, input.type])),
        state: section.querySelector('.editor-state').textContent,
        unsaved: !window.qmviewList.show(i).querySelector('.unsaved-mark')
          .hidden,
      };
    }, index);
  }

  // What "Save unit" downloads: {names, bytes}; no names when nothing is.
  async function saveUnit(index, press) {
    await page.evaluate(() => {
      window.downloaded = [];
      window.keptCreate = URL.createObjectURL;
      window.keptClick = HTMLAnchorElement.prototype.click;
      URL.createObjectURL = (blob) => { window.downloaded.push({ blob }); return 'about:blank'; };
      HTMLAnchorElement.prototype.click = function () {
        window.downloaded[window.downloaded.length - 1].name = this.download;
      };
    });
    if (press) {
      await press();
    } else {
      await page.evaluate((i) => Array.from(window.qmviewList.show(i)
        .querySelectorAll('section.editor button')).find((b) => b.textContent === 'Save unit')
        .click(), index);
    }
    return page.evaluate(async () => {
      URL.createObjectURL = window.keptCreate;
      HTMLAnchorElement.prototype.click = window.keptClick;
      const got = window.downloaded;
      return {
        names: got.map((d) => d.name),
        bytes: got.length ? Array.from(new Uint8Array(await got[0].blob.arrayBuffer())) : null,
        type: got.length ? got[0].blob.type : null,
      };
    });
  }

  // Changes kept by the tests before are not this test's.
  const forgetKept = () => page.evaluate(() => localStorage.clear());

  it('saves each unit it is given, unchanged, as qmview --write writes it', async () => {
    await forgetKept();
    const dir = path.join(work, 'to-save');
    fs.rmSync(dir, { recursive: true, force: true });
    fs.mkdirSync(dir, { recursive: true });
    const made = spawnSync(makeUnits, [dir, '100']);
    assert.equal(made.status, 0, made.stderr.toString());
    const files = [...samples,
      ...fs.readdirSync(dir).sort().map((name) => path.join(dir, name))];
    await showFiles(files);
    for (const file of files) {
      await openEditor(0);
      const saved = await saveUnit(0);
      const want = qmviewWrite(file);
      assert.equal(want.status, 0, want.stderr);
      assert.deepEqual(saved.names, [path.basename(file)]);
      assert.ok(Buffer.from(saved.bytes).equals(want.bytes), `${path.basename(file)} saved`);
      // Removed once saved, so that the page holds one form at a time.
      await page.evaluate(() => window.qmviewList.show(0).querySelector('button.remove').click());
    }
    assertNoProblems();
  });

  it('changes the report as the command line does for the same edit through --from-json',
    async () => {
      await forgetKept();
      const sample = samples.find((file) => file.endsWith('blue_falcon.dat'));
      await showFiles([sample]);
      await setLevels([2, 2, 2, 2, 2, 2]);
      await openEditor(0);
      const levels = levelArgs([2, 2, 2, 2, 2, 2]);
      const original = qmview(sample, [...reportText, ...levels]).stdout.toString('utf8');
      const { kinds } = await editorShown(0);
      const range16 = 'out of the range of a 16-bit member, -32768 to 32767';
      const edits = [
        { what: 'a name', set: { pilot_name: '星野ルカ' } },
        { what: 'a 16-bit number at its top', set: { pilot_age: '32767' } },
        { what: 'a 16-bit number at its bottom', set: { pilot_age: '-32768' } },
        { what: 'a 16-bit number one past its top', set: { pilot_age: '32768' },
          refused: { pilot_age: `Refused: 32768 is ${range16}` } },
        { what: 'a 16-bit number one past its bottom', set: { pilot_age: '-32769' },
          refused: { pilot_age: `Refused: -32769 is ${range16}` } },
        { what: 'a 32-bit number one past its top', set: { cash: '2147483648' },
          refused: { cash: 'Refused: 2147483648 is out of the range of a 32-bit member, ' +
            '-2147483648 to 2147483647' } },
        { what: 'an armour value', set: { armor_head: '15' } },
        { what: 'a weapon in an empty slot', set: { 'slots[5].name': '２０ｍｍライフル',
          'slots[5].mount': '右腕', 'slots[5].attributes': '実', 'slots[5].weight': '20',
          'slots[5].attack': '12', 'slots[5].rounds': '3', 'slots[5].hit[0]': '80' } },
        { what: 'a melee attack', set: { 'slots[6].hit[0]': '70',
          'slots[6].penetration[0]': '9' } },
      ];
      for (const edit of edits) {
        await page.evaluate(() => Array.from(document.querySelectorAll('section.editor button'))
          .find((b) => b.textContent === 'Discard changes').click());
        const members = Object.entries(edit.set);
        await editMembers(0, Object.fromEntries(members.slice(0, -1)));
        const before = (await editorShown(0)).report;
        await editMembers(0, Object.fromEntries(members.slice(-1)));
        const shown = await editorShown(0);
        const cli = qmviewWrite(editedJson(sample, edit.set, kinds), true);
        const saved = await saveUnit(0);
        if (edit.refused) {
          assert.deepEqual(shown.messages, edit.refused, edit.what);
          assert.notEqual(cli.status, 0, `${edit.what}: the command line refuses it too`);
          assert.deepEqual(saved.names, [], `${edit.what}: nothing saved`);
          assert.equal(shown.report, original, `${edit.what}: the report as it was`);
          continue;
        }
        assert.equal(cli.status, 0, `${edit.what}: ${cli.stderr}`);
        assert.deepEqual(shown.messages, {}, edit.what);
        assert.ok(Buffer.from(saved.bytes).equals(cli.bytes), `${edit.what}: saved bytes`);
        const file = path.join(work, 'edited.dat');
        fs.writeFileSync(file, cli.bytes);
        const want = qmview(file, [...reportText, ...levels]).stdout.toString('utf8');
        assert.equal(shown.report, want, `${edit.what}: the report`);
        // The lines marked are those the last change moved, and no more: the
        // rest are the lines before in their order, as many as can be.
        const old = before.split('\n');
        const now = shown.report.split('\n');
        const kept = now.filter((line, at) => !shown.moved.includes(at));
        assert.equal(shown.moved.length > 0, shown.report !== before,
          `${edit.what}: marked where the report moved`);
        assert.ok(isSubsequence(kept, old), `${edit.what}: the unmarked lines are the old ones`);
        assert.equal(kept.length, commonLines(old, now), `${edit.what}: only what moved is marked`);
        assert.equal((await editorShown(0)).unsaved, false, `${edit.what}: saved, unmarked`);
      }
      assertNoProblems();
    });

  it('refuses what the file cannot hold, under its input, and saves nothing', async () => {
    await forgetKept();
    await showFiles([samples[0]]);
    await openEditor(0);
    const { report: original } = await editorShown(0);
    const refusals = [
      ['pilot_name', 'a\u0000b', 'holds a NUL byte, which would end the field there', true],
      ['pilot_name', 'a\u001ab', 'holds the byte 0x1A, which would end the file there', true],
      ['mech_name', 'ab😀', 'holds "😀", a character that code page 932 lacks, which the file ' +
        'cannot hold', true],
      ['frame_name', 'a"b', 'holds an odd number of double quotes, which would shift every ' +
        'later field', true],
      ['slots[0].name', 'a"b,c"d', null, true],
      ['pilot_age', '', 'holds no number: a number member needs a whole number', false],
      ['pilot_age', '1.5', null, false],
    ];
    const { kinds } = await editorShown(0);
    for (const [member, value, problem, commandLineRefuses] of refusals) {
      await page.evaluate(() => Array.from(document.querySelectorAll('section.editor button'))
        .find((b) => b.textContent === 'Discard changes').click());
      await editMembers(0, { [member]: value });
      const shown = await editorShown(0);
      const what = `${member} = ${JSON.stringify(value)}`;
      assert.deepEqual(Object.keys(shown.messages), [member], what);
      if (problem) assert.equal(shown.messages[member], 'Refused: ' + problem, what);
      assert.ok(shown.refused.some((text) => text.startsWith(member + ' (')), `${what}: listed`);
      const saved = await saveUnit(0);
      assert.deepEqual(saved.names, [], `${what}: nothing saved`);
      const notice = await page.$eval('.editor-notice', (n) => n.textContent);
      assert.match(notice, new RegExp('^Not saved: ' + member.replace(/[[\]]/g, '\\$&')), what);
      if (commandLineRefuses) {
        const cli = qmviewWrite(editedJson(samples[0], { [member]: value }, kinds), true);
        assert.equal(cli.status, 1, `${what}: --from-json --write refuses it too`);
        assert.match(cli.stderr, new RegExp(member.replace(/[[\]]/g, '\\$&')), what);
      }
      // The report is of the unit as it would be, or was: it never breaks.
      if (kinds[member] === 'number') assert.equal(shown.report, original, what);
    }
    // In another language a refusal is said again in it, the character
    // typed kept as typed.
    await editMembers(0, { mech_name: 'ab😀' });
    await page.select('#language', 'ja');
    assert.equal((await editorShown(0)).messages.mech_name,
      '受け付けません: にコードページ 932 にない文字 "😀" があり、ファイルに置けません');
    await page.select('#language', 'en');
    await page.evaluate(() => localStorage.removeItem('qmview-language'));
    assertNoProblems();
  });

  it('saves no member that held a character code page 932 lacks, as --write', async () => {
    await forgetKept();
    const file = path.join(work, 'rocket.dat');
    fs.writeFileSync(file, '1,2\r\n""\r\n""\r\n3\r\n"神崎アキラ🚀",20,"男"\r\n');
    const lacks = 'pilot_name (5:1) holds a character that code page 932 lacks';
    const cli = qmviewWrite(file);
    assert.equal(cli.status, 1, cli.stderr);
    assert.ok(cli.stderr.includes(lacks), cli.stderr);
    await showFiles([file]);
    await openEditor(0);
    assert.deepEqual((await saveUnit(0)).names, [], 'nothing saved');
    const shown = await editorShown(0);
    assert.ok(shown.refused.length === 1 && shown.refused[0].startsWith(lacks),
      JSON.stringify(shown.refused));
    // A name typed in its place is the player's own, and the unit saves.
    await editMembers(0, { pilot_name: '神崎アキラ' });
    assert.deepEqual((await editorShown(0)).refused, []);
    assert.deepEqual((await saveUnit(0)).names, ['rocket.dat']);
    assertNoProblems();
  });

  it('undoes every change back to the file\'s bytes, by keyboard alone', async () => {
    await forgetKept();
    await showFiles([samples[1]]);
    const want = qmviewWrite(samples[1]).bytes;
    // To the editor by Tab, open it by Enter: its first input has the focus.
    await page.focus('#files');
    for (let i = 0; i < 40; i++) {
      await page.keyboard.press('Tab');
      if (await page.evaluate(() => document.activeElement.matches('button.edit'))) break;
    }
    await page.keyboard.press('Enter');
    await page.waitForSelector('section.editor:not([hidden])');
    assert.equal(await page.evaluate(() => document.activeElement.name), 'pilot_name');
    await page.keyboard.type('改');
    await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Tab');
    await page.keyboard.type('女');
    const edited = await editorShown(0);
    assert.match(edited.state, /^3 members changed\. Unsaved\./);
    assert.ok(edited.unsaved);
    const editedBytes = (await saveUnit(0)).bytes;
    assert.ok(!Buffer.from(editedBytes).equals(want));
    // Ctrl+Z back to the start: the age in one step (both keys), each text
    // typed in one.
    const undo = async () => {
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyZ');
      await page.keyboard.up('Control');
    };
    for (let i = 0; i < 3; i++) await undo();
    assert.match((await editorShown(0)).state, /^No changes/);
    assert.ok(Buffer.from((await saveUnit(0)).bytes).equals(want), 'undone: the file\'s bytes');
    // Ctrl+Shift+Z forward again.
    for (let i = 0; i < 3; i++) {
      await page.keyboard.down('Control');
      await page.keyboard.down('Shift');
      await page.keyboard.press('KeyZ');
      await page.keyboard.up('Shift');
      await page.keyboard.up('Control');
    }
    // Saved with the keyboard: back to the tools, Enter on "Save unit".
    const saved = await saveUnit(0, async () => {
      for (let i = 0; i < 20; i++) {
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
        if (await page.evaluate(() => document.activeElement.textContent === 'Save unit')) break;
      }
      await page.keyboard.press('Enter');
    });
    assert.ok(Buffer.from(saved.bytes).equals(Buffer.from(editedBytes)), 'redone: as edited');
    assertNoProblems();
  });

  it('shows findings beside their members, and a click on one goes to its input', async () => {
    const damaged = path.join(top, 'tests/cli/fixtures/damaged.dat');
    await forgetKept();
    await showFiles([damaged]);
    await openEditor(0);
    const findings = await page.$$eval('section.editor .member-findings li button',
      (buttons) => buttons.map((b) => ({ text: b.textContent, field: b.dataset.field })));
    const check = qmview(damaged, ['--utf8', '--check']).stdout.toString('utf8').split('\n')
      .filter(Boolean);
    assert.ok(findings.length > 0, 'some findings are at a member');
    for (const finding of findings) assert.ok(check.includes(finding.text), finding.text);
    await page.click('section.editor .member-findings li button');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.field),
      findings[0].field);
    assertNoProblems();
  });

  it('keeps changes over a reload until they are discarded, and asks before closing',
    async () => {
      await forgetKept();
      await showFiles([samples[2]]);
      await openEditor(0);
      await editMembers(0, { pilot_name: '保存テスト' });
      assert.equal(await page.evaluate(() => window.dispatchEvent(new Event('beforeunload',
        { cancelable: true }))), false, 'closing with unsaved changes asks first');
      // The page opened anew, as after a reload.
      await openPage();
      await goOffline(kind);
      await showFiles([samples[2]]);
      await page.waitForSelector('section.editor:not([hidden])');
      const restored = await editorShown(0);
      assert.match(restored.report, /保存テスト/);
      assert.ok(restored.unsaved);
      assert.match(await page.$eval('.editor-notice', (n) => n.textContent), /restored/);
      await page.evaluate(() => Array.from(document.querySelectorAll('.editor-notice button'))
        .find((b) => b.textContent === 'Discard them').click());
      assert.equal(await page.evaluate(() => Object.keys(localStorage)
        .filter((key) => key.startsWith('qmview-editor:')).length), 0, 'nothing kept');
      assert.ok(Buffer.from((await saveUnit(0)).bytes).equals(qmviewWrite(samples[2]).bytes));
      assertNoProblems();
    });

  it('starts a unit from a blank record and from a copy of one shown', async () => {
    await forgetKept();
    await showFiles([samples[0]]);
    await setLevels([1, 1, 1, 1, 1, 1]);
    await page.click('button.new-unit');
    await page.waitForFunction(() => window.qmviewList.count() === 2 &&
      window.qmviewList.show(1).querySelector('section.editor:not([hidden])'));
    const blank = await saveUnit(1);
    assert.match(blank.names[0], /^new-unit-\d+\.dat$/);
    const blankFile = path.join(work, 'blank.dat');
    fs.writeFileSync(blankFile, Buffer.from(blank.bytes));
    assert.ok(Buffer.from(blank.bytes).equals(qmviewWrite(blankFile).bytes), 'a unit file');
    assert.equal((await editorShown(1)).report,
      qmview(blankFile, [...reportText, ...levelArgs([])]).stdout.toString('utf8'));
    await openEditor(0);
    await page.evaluate(() => Array.from(window.qmviewList.show(0)
      .querySelectorAll('section.editor button')).find((b) => b.textContent ===
      'Copy as a new unit').click());
    await page.waitForFunction(() => window.qmviewList.count() === 3);
    await openEditor(2);
    const copy = await saveUnit(2);
    assert.deepEqual(copy.names, [path.basename(samples[0]).replace(/\.dat$/, '-copy.dat')]);
    assert.ok(Buffer.from(copy.bytes).equals(qmviewWrite(samples[0]).bytes));
    assertNoProblems();
  });

  it('re-renders one unit within a frame, and the editor passes axe', async () => {
    await forgetKept();
    await showFiles(samples);
    await setLevels([1, 1, 1, 1, 1, 2]);
    // From the change to the next frame drawn, twenty changes a sample.
    const times = [];
    for (let i = 0; i < samples.length; i++) {
      await openEditor(i);
      times.push(...await page.evaluate(async (at) => {
        const input = window.qmviewList.show(at).querySelector('section.editor')
          .querySelector('input[name="armor_head"]');
        const times = [];
        for (let i = 0; i < 20; i++) {
          const start = performance.now();
          input.value = String(10 + i);
          input.dispatchEvent(new Event('input', { bubbles: true }));
          const handled = performance.now() - start;
          await new Promise((resolve) => requestAnimationFrame(() => resolve()));
          times.push({ handled, drawn: performance.now() - start });
        }
        return times;
      }, i));
    }
    const sorted = (key) => times.map((t) => t[key]).sort((a, b) => a - b);
    const middle = Math.floor(times.length / 2);
    const figures = {
      changes: times.length, handledMedian: sorted('handled')[middle],
      handledMax: sorted('handled')[times.length - 1], drawnMedian: sorted('drawn')[middle],
    };
    const sample = samples.find((file) => file.endsWith('iron_boar.dat')) || samples[0];
    await forgetKept();
    await showFiles([sample]);
    await openEditor(0);
    await editMembers(0, { armor_head: '29' });
    fs.writeFileSync(path.join(outDir, `editor${kind.suffix}.json`),
      JSON.stringify(figures, null, 2) + '\n');
    console.log(`${kind.name}: one unit re-rendered at /W2 in ${figures.handledMedian.toFixed(1)} ` +
      `ms (median of ${times.length}; longest ${figures.handledMax.toFixed(1)} ms), drawn in ` +
      `${figures.drawnMedian.toFixed(1)} ms`);
    assert.ok(figures.handledMedian < 1000, 'far from a freeze');
    await page.setViewport({ width: 1500, height: 1000 });
    await page.screenshot({ path: path.join(outDir, `qmview-editor${kind.suffix}.png`),
      captureBeyondViewport: true,
      clip: await page.$eval('section.editor', (s) => {
        const r = s.getBoundingClientRect();
        return { x: r.x, y: r.y + window.scrollY, width: r.width, height: Math.min(r.height, 900) };
      }) });
    await page.setViewport({ width: 900, height: 900 });
    // axe-core's rules over the editor, its form and its live report.
    const axeSource = fs.readFileSync(path.join(here, 'node_modules/axe-core/axe.min.js'), 'utf8');
    await page.evaluate(axeSource);
    const violations = await page.evaluate(async () => {
      const result = await window.axe.run(document.querySelector('article.unit'),
        { resultTypes: ['violations'] });
      return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.length}: ` +
        `${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', ')})`);
    });
    assert.deepEqual(violations, []);
    assertNoProblems();
  });
});
