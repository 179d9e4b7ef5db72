// The page: files in, the core's text out. Every text shown for a unit
// (the status line, the check findings, the report, the JSON line) comes
// from the WebAssembly core as qmview --utf8 writes it; this script only
// reads the files, passes the detail levels and puts the text in place,
// always as text (textContent), never as markup.
//
// Many files stay quick: a unit's status line is made as it is read, its
// findings and report when it comes into view, and those out of view, and
// the JSON lines, in idle moments; a level change redraws what is in view
// at once and the rest in idle moments.
'use strict';
(() => {
  const notice = document.getElementById('notice');
  const unitList = document.getElementById('units');
  const fileInput = document.getElementById('files');
  const levelInputs = [];
  const units = [];
  let sections = [];
  let core = null;
  let coreReady = null;
  let cores = 0;
  let nextId = 1;
  let reading = 0;
  const shownHooks = [];

  function say(text, isError) {
    notice.textContent = text;
    notice.classList.toggle('error', Boolean(isError));
  }

  // Whatever goes wrong is said on the page, never left as a blank one.
  window.addEventListener('error', (event) => {
    say('Something went wrong: ' + (event.message || event.error), true);
  });
  window.addEventListener('unhandledrejection', (event) => {
    say('Something went wrong: ' + event.reason, true);
  });

  // A core is compiled as it is made (the page fetches nothing, not even
  // its own bytes). A unit that traps in it, or exhausts its memory,
  // leaves it in a state nobody can vouch for: the page then makes a new
  // one for the units after.
  function makeCore() {
    core = null;
    coreReady = new Promise((resolve) => {
      const made = createQmviewModule();
      resolve(made.ready || made);
    }).then((module) => {
      core = module;
      cores++;
      unitList.dataset.cores = String(cores);
      return module;
    });
    return coreReady;
  }

  makeCore().then(
    (module) => {
      sections = module.sections();
      makeLevelControls();
      measureCharacters(module.characters());
      document.getElementById('version').textContent = module.version().trim();
      performance.mark('qmview-ready');
      if (units.length === 0) say('Ready: open unit files, or drop them on the page.');
    },
    (error) => {
      say('The viewer could not start in this browser: ' + error, true);
    });

  function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  function button(label, onClick, className) {
    const node = element('button', className, label);
    node.type = 'button';
    node.addEventListener('click', onClick);
    return node;
  }

  // --- Levels: one control a section of the core's table, kept in the
  // address as the letters and levels that differ from the defaults
  // (#W2A2), so that a reload or a bookmark keeps them.

  function levelsFromAddress() {
    const given = {};
    for (const [, letter, level] of location.hash.matchAll(/([A-Za-z])(-?\d+)/g)) {
      given[letter.toUpperCase()] = level;
    }
    return given;
  }

  function makeLevelControls() {
    const fieldset = document.getElementById('levels');
    const given = levelsFromAddress();
    for (const section of sections) {
      const input = element('input');
      input.id = 'level-' + section.letter;
      input.type = 'number';
      input.step = '1';
      input.value = given[section.letter] ?? String(section.level);
      input.title = section.help.replace(/\n/g, ' ');
      input.addEventListener('input', levelsChanged);
      const label = element('label');
      label.append(element('span', null, '/' + section.letter + ' ' + section.name), ' ', input);
      fieldset.append(label);
      levelInputs.push(input);
    }
  }

  function levels() {
    return levelInputs.map((input) => input.value);
  }

  function levelsKey() {
    return levels().join(',');
  }

  function keepLevelsInAddress() {
    const hash = sections.map((section, i) => {
      const value = levelInputs[i].value;
      return value === String(section.level) || !/^-?\d+$/.test(value) ?
        '' : section.letter + value;
    }).join('');
    try {
      history.replaceState(null, '', hash ? '#' + hash : location.pathname + location.search);
    } catch (error) {
      // A browser that keeps no history for the page keeps no levels
      // either; the page works on.
    }
  }

  // Typing "12" is one change: a redraw at the first key, and one more
  // when the keys stop.
  let redrawTimer = 0;
  let redrawAgain = false;
  function levelsChanged() {
    keepLevelsInAddress();
    if (redrawTimer) {
      redrawAgain = true;
      return;
    }
    redrawVisible();
    redrawTimer = setTimeout(() => {
      redrawTimer = 0;
      if (redrawAgain) {
        redrawAgain = false;
        redrawVisible();
      }
    }, 150);
  }

  function redrawVisible() {
    performance.mark('qmview-levels');
    for (const unit of units) if (unit.visible) showReport(unit);
    scheduleIdle();
    requestAnimationFrame(() => performance.mark('qmview-levels-drawn'));
  }

  // --- The core's calls. A failure of the core is the unit's own: it is
  // listed with the unit, the core is made anew, and the other units go on.

  function problem(unit, text) {
    unit.problems.append(element('li', null, text));
    unit.problems.hidden = false;
  }

  function call(unit, what, run) {
    if (!core || unit.failed) return null;
    try {
      const result = run(core);
      if (result && result.status === 'out-of-memory') {
        // What was made is shown; nothing more is tried for the file, and
        // a new core gives back the memory the old one grew to.
        fail(unit, 'Memory ran out: the ' + what + ' is incomplete, and nothing more is made ' +
          'of this file.');
        makeCore();
      }
      return result;
    } catch (error) {
      fail(unit, 'The ' + what + ' could not be made (' + error + '); the viewer starts anew ' +
        'for the other files.');
      makeCore();
      return null;
    }
  }

  function fail(unit, text) {
    problem(unit, text);
    unit.failed = true;
    unit.bytes = null;  // nothing more is made of it, and its memory goes
    unit.article.dataset.state = 'failed';
    unit.jsonMade = true;
    updateNotice();
  }

  // --- Reports, every character at its columns.
  //
  // A character takes as many columns as its bytes in code page 932. The
  // report's faces draw nearly all of them so, but not every one (Greek
  // and Cyrillic, some quotes and marks, and characters no face has): the
  // page measures once each character the core's table lists, and draws
  // those that come out at another width in cells of their columns.
  const cellColumns = new Map();
  let cellPattern = null;

  function measureCharacters(table) {
    const probe = element('pre', 'text report');
    probe.lang = 'ja';
    probe.setAttribute('aria-hidden', 'true');
    probe.style.cssText = 'position: absolute; left: -100000px; top: 0; visibility: hidden';
    const column = element('span', null, 'M'.repeat(100));
    probe.append(column, '\n');
    const spans = [];
    for (const [characters, columns] of [[table.narrow, 1], [table.wide, 2]]) {
      for (const character of characters) {
        const span = element('span', null, character);
        spans.push([span, columns]);
        probe.append(span, '\n');
      }
    }
    document.body.append(probe);
    const width = column.getBoundingClientRect().width / 100;
    const fontSize = parseFloat(getComputedStyle(probe).fontSize);
    for (const [span, columns] of spans) {
      const drawn = span.getBoundingClientRect().width;
      if (Math.abs(drawn - columns * width) > 0.01 * width) {
        cellColumns.set(span.textContent, columns);
      }
    }
    probe.remove();
    // Cells are sized in ems, so that they follow the report's size on a
    // phone and in print.
    document.documentElement.style.setProperty('--column', String(width / fontSize) + 'em');
    if (cellColumns.size) {
      const listed = Array.from(cellColumns.keys()).join('').replace(/[\\\]^-]/g, '\\$&');
      cellPattern = new RegExp('[' + listed + ']', 'gu');
    }
    unitList.dataset.cells = String(cellColumns.size);
  }

  // The text as it is (a copy of it gives the text alone), its off
  // characters each in a cell of its columns.
  function setText(pre, text) {
    if (!cellPattern || !text.match(cellPattern)) {
      pre.textContent = text;
      return;
    }
    const parts = document.createDocumentFragment();
    let from = 0;
    for (const found of text.matchAll(cellPattern)) {
      if (found.index > from) parts.append(text.slice(from, found.index));
      parts.append(element('span', 'cell c' + cellColumns.get(found[0]), found[0]));
      from = found.index + found[0].length;
    }
    if (from < text.length) parts.append(text.slice(from));
    pre.replaceChildren(parts);
  }
  // For scripts that put text in the page as its reports are (the tests
  // of the widths do).
  window.qmviewDrawText = setText;

  function showReport(unit) {
    showFindings(unit);
    if (!unit.bytes || unit.failed) return;
    const key = levelsKey();
    if (unit.reportKey === key) return;
    const result = call(unit, 'report', (c) => c.report(unit.bytes, levels()));
    if (result) setText(unit.report, result.text);
    if (!result || unit.failed) return;
    unit.reportKey = key;
    markScrolling(unit);
    if (!performance.getEntriesByName('qmview-first-report').length) {
      performance.mark('qmview-first-report');
    }
  }

  function showJson(unit) {
    if (unit.jsonMade || !unit.bytes) return;
    const json = call(unit, 'JSON line', (c) => c.json(unit.bytes, unit.name));
    unit.jsonMade = true;
    if (json) unit.json.textContent = json.text;
  }

  // A report wider than its panel scrolls sideways, and says so.
  // Only a unit in view is laid out, and can tell.
  function markScrolling(unit) {
    const panel = unit.panels.report;
    if (!unit.visible || panel.hidden) {
      unit.scrollHint.hidden = true;
      return;
    }
    unit.scrollHint.hidden = panel.clientWidth === 0 || panel.scrollWidth <= panel.clientWidth + 1;
  }
  window.addEventListener('resize', () => {
    for (const unit of units) if (unit.visible) markScrolling(unit);
  });

  // Reports are made as their unit comes near the view.
  const watcher = new IntersectionObserver((entries) => {
    for (const entry of entries) {
      const unit = entry.target.unit;
      unit.visible = entry.isIntersecting;
      if (unit.visible) showReport(unit);
      markScrolling(unit);
    }
  }, { rootMargin: '600px 0px' });

  // The rest in idle moments, a few milliseconds at a time.
  let idleQueued = false;
  const idle = window.requestIdleCallback ||
    ((work) => setTimeout(() => work({ timeRemaining: () => 8 }), 1));
  function scheduleIdle() {
    unitList.dataset.pending = 'yes';
    if (idleQueued) return;
    idleQueued = true;
    idle(idleWork);
  }
  function idleWork(deadline) {
    idleQueued = false;
    if (!core) {
      coreReady.then(scheduleIdle);
      return;
    }
    const key = levelsKey();
    for (const unit of units) {
      if (deadline.timeRemaining() < 2) return scheduleIdle();
      if (unit.bytes && (unit.reportKey !== key || !unit.checked)) showReport(unit);
      if (deadline.timeRemaining() < 2) return scheduleIdle();
      showJson(unit);
    }
    // A redraw still to come after the keys stop is pending work too.
    if (reading === 0 && !redrawAgain) unitList.dataset.pending = 'no';
    else if (reading > 0) scheduleIdle();
  }

  function renderAll() {
    for (const unit of units) {
      showReport(unit);
      showJson(unit);
    }
  }
  window.addEventListener('beforeprint', renderAll);

  // --- The summary: a row a unit, made by the core from the units shown,
  // sorted by the core as --sort sorts.
  const summaryBox = document.getElementById('summary-box');
  const summaryTable = document.getElementById('summary');
  let summarySort = '';
  let summaryCsv = '';

  function summarized() {
    return units.filter((unit) => unit.bytes && !unit.failed);
  }

  function showSummary() {
    if (!summaryBox.open || !core) return;
    const given = summarized();
    let made = null;
    try {
      made = core.summary(given.map((unit) => ({ name: unit.name, bytes: unit.bytes })),
        summarySort);
    } catch (error) {
      say('The summary could not be made (' + error + '); the viewer starts anew.', true);
      makeCore();
      return;
    }
    summaryCsv = made.csv;
    const head = element('tr');
    for (const { key, heading, number } of made.headings) {
      const th = element('th');
      th.scope = 'col';
      if (number) th.className = 'number';
      const sortBy = button(heading, () => {
        summarySort = summarySort === key ? '-' + key : key;
        showSummary();
      });
      sortBy.dataset.key = key;
      th.append(sortBy);
      if (summarySort === key) th.setAttribute('aria-sort', 'ascending');
      if (summarySort === '-' + key) th.setAttribute('aria-sort', 'descending');
      head.append(th);
    }
    // The file's name goes to its report.
    const fileColumn = Math.max(0, made.headings.findIndex(({ key }) => key === 'file'));
    const body = element('tbody');
    for (const row of made.rows) {
      const unit = given[row.unit];
      const tr = element('tr');
      row.cells.forEach((text, i) => {
        const td = element('td', made.headings[i].number ? 'number' : null);
        if (i === fileColumn) {
          td.append(button(text, () => goTo(unit), 'link'));
        } else {
          td.textContent = text;
        }
        tr.append(td);
      });
      body.append(tr);
    }
    const thead = element('thead');
    thead.append(head);
    summaryTable.replaceChildren(thead, body);
  }

  function goTo(unit) {
    choose(unit, 'report');
    showReport(unit);
    unit.article.scrollIntoView();
    unit.panels.report.focus({ preventScroll: true });
  }

  summaryBox.addEventListener('toggle', showSummary);
  document.getElementById('download-csv').addEventListener('click', () => {
    showSummary();
    download('summary.csv', summaryCsv, 'text/csv;charset=utf-8');
  });

  // --- Units.

  function choose(unit, view) {
    for (const [name, toggle] of Object.entries(unit.buttons)) {
      const on = name === view;
      toggle.setAttribute('aria-pressed', String(on));
      unit.panels[name].hidden = !on;
    }
    if (view === 'json') showJson(unit);
    markScrolling(unit);
  }

  function reportText(unit) {
    showReport(unit);
    return unit.report.textContent;
  }

  // text: a string, or bytes.
  function download(name, text, type = 'text/plain;charset=utf-8') {
    const link = element('a');
    link.download = name;
    link.href = URL.createObjectURL(new Blob([text], { type }));
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  async function copyText(unit, text) {
    try {
      await navigator.clipboard.writeText(text);
      unit.copied.textContent = 'Copied.';
    } catch (error) {
      unit.copied.textContent = 'The browser refused to copy: ' + error.message;
    }
  }

  function removeUnit(unit) {
    watcher.unobserve(unit.article);
    unit.article.remove();
    units.splice(units.indexOf(unit), 1);
    updateNotice();
    showSummary();
  }

  function newUnit(name) {
    const article = element('article', 'unit');
    article.id = 'unit-' + nextId++;
    article.dataset.state = 'reading';
    const unit = {
      name,
      bytes: null,
      failed: false,
      visible: false,
      reportKey: null,
      jsonMade: false,
      checked: false,
      article,
      status: element('pre', 'text status'),
      findings: element('div', 'findings'),
      problems: element('ul', 'error problems'),
      report: element('pre', 'text report'),
      json: element('pre', 'text json'),
      scrollHint: element('p', 'scroll-hint', 'The report is wider than the window: ' +
        'scroll it sideways.'),
      copied: element('span', 'copied'),
      buttons: {},
      panels: {},
    };
    article.unit = unit;
    unit.status.lang = 'ja';
    unit.problems.hidden = true;
    unit.report.lang = 'ja';
    unit.json.lang = 'ja';
    unit.copied.setAttribute('role', 'status');
    const heading = element('div', 'heading');
    heading.append(element('h2', null, name),
      button('Remove', () => removeUnit(unit), 'remove'));
    heading.lastChild.setAttribute('aria-label', 'Remove ' + name);
    article.append(heading, unit.status, unit.findings, unit.problems);
    const views = element('div', 'views');
    for (const [view, label, content] of
      [['report', 'Report', unit.report], ['json', 'JSON', unit.json]]) {
      const toggle = button(label, () => choose(unit, view));
      unit.buttons[view] = toggle;
      views.append(toggle);
      const panel = element('div', 'scroll ' + view);
      panel.tabIndex = 0;
      panel.setAttribute('role', 'region');
      panel.setAttribute('aria-label', label + ' of ' + name);
      panel.append(content);
      unit.panels[view] = panel;
    }
    const base = name.replace(/\.dat$/i, '');
    unit.actions = [
      button('Copy report', () => copyText(unit, reportText(unit))),
      button('Download report', () => download(base + '.txt', reportText(unit))),
    ];
    views.append(...unit.actions, unit.copied);
    article.append(views, unit.scrollHint, unit.panels.report, unit.panels.json);
    unit.scrollHint.hidden = true;
    choose(unit, 'report');
    unitList.append(article);
    units.push(unit);
    watcher.observe(article);
    return unit;
  }

  function showUnit(unit) {
    const loaded = unit.bytes !== null;
    const status = call(unit, 'status', (c) => c.statusLine(loaded, unit.name));
    unit.status.textContent = status || '';
    if (!loaded) {
      // The command line cannot open such a file either: its finding and
      // JSON line are what it writes, and there is no report.
      unit.article.dataset.state = 'not-loaded';
      const check = call(unit, 'check', (c) => c.checkNotLoaded(unit.name));
      if (check) unit.findings.append(element('pre', 'text check', check.text));
      const json = call(unit, 'JSON line', (c) => c.jsonNotLoaded(unit.name));
      unit.json.textContent = json ? json.text : '';
      unit.jsonMade = true;
      unit.buttons.report.hidden = true;
      for (const action of unit.actions) action.hidden = true;
      choose(unit, 'json');
      return;
    }
    unit.article.dataset.state = 'shown';
    if (unit.visible) showReport(unit);
    for (const hook of shownHooks) hook(unit);
  }

  // The findings are made with the report, once.
  function showFindings(unit) {
    if (unit.checked || !unit.bytes) return;
    const check = call(unit, 'check', (c) => c.check(unit.bytes, unit.name));
    if (!check && !unit.failed) return;  // a new core is on its way: later
    unit.checked = true;
    if (check && check.text) {
      unit.findings.append(element('pre', 'text check', check.text));
    } else if (check) {
      unit.findings.append(element('p', 'findings-none', '--check: no findings'));
    }
  }

  function updateNotice() {
    const failed = units.filter((unit) => unit.failed ||
      unit.article.dataset.state === 'not-loaded').length;
    const done = units.filter((unit) => unit.article.dataset.state !== 'reading').length;
    const files = (n) => n + (n === 1 ? ' file' : ' files');
    let text = files(done - failed) + ' shown' + (failed ? ', ' + failed + ' could not be' : '') +
      '.';
    if (reading > 0) text = 'Reading ' + done + ' of ' + units.length + ' files… ' + text;
    say(units.length === 0 ? 'Ready: open unit files, or drop them on the page.' : text);
  }

  async function readBytes(file) {
    try {
      return new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      // A folder, or a file that went away: the command line cannot read
      // it either.
      return null;
    }
  }

  // Files are read a few at a time, and each is shown as it comes; the
  // notice counts them as they go.
  async function addFiles(files) {
    const list = Array.from(files);
    if (list.length === 0) return;
    performance.mark('qmview-files-given');
    reading++;
    const pending = list.map((file) => ({ file, unit: newUnit(file.name) }));
    updateNotice();
    let sliceStart = performance.now();
    const batch = 32;
    for (let at = 0; at < pending.length; at += batch) {
      const part = pending.slice(at, at + batch);
      const bytes = await Promise.all(part.map(({ file }) => readBytes(file)));
      for (let i = 0; i < part.length; i++) {
        const { unit } = part[i];
        if (!unit.article.isConnected) continue;
        if (!core) await coreReady;
        unit.bytes = bytes[i];
        showUnit(unit);
        if (performance.now() - sliceStart > 30) {
          updateNotice();
          await new Promise((resolve) => setTimeout(resolve));
          sliceStart = performance.now();
        }
      }
    }
    reading--;
    updateNotice();
    showSummary();
    performance.mark('qmview-files-shown');
    scheduleIdle();
  }

  fileInput.addEventListener('change', () => {
    addFiles(fileInput.files).finally(() => { fileInput.value = ''; });
  });
  // Enter and Space open the file chooser, in every browser.
  fileInput.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    try {
      fileInput.showPicker();
    } catch (error) {
      fileInput.click();
    }
  });

  document.getElementById('clear').addEventListener('click', () => {
    for (const unit of units) watcher.unobserve(unit.article);
    units.length = 0;
    unitList.replaceChildren();
    updateNotice();
    showSummary();
  });

  // Ctrl+A in a report or a JSON line selects that text alone; a copy of
  // it gives the text as it is, its last line feed included.
  function textOfFocus() {
    const panel = document.activeElement && document.activeElement.closest &&
      document.activeElement.closest('.scroll');
    return panel ? panel.querySelector('pre.text') : null;
  }
  document.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.key.toLowerCase() !== 'a') return;
    const pre = textOfFocus();
    if (!pre) return;
    event.preventDefault();
    const range = document.createRange();
    range.selectNodeContents(pre);
    const selection = getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
  });
  document.addEventListener('copy', (event) => {
    const selection = getSelection();
    if (selection.rangeCount !== 1) return;
    const range = selection.getRangeAt(0);
    const container = range.commonAncestorContainer;
    const pre = (container.nodeType === Node.ELEMENT_NODE ? container : container.parentElement)
      ?.closest('pre.text');
    if (!pre) return;
    event.clipboardData.setData('text/plain', range.toString());
    event.preventDefault();
  });

  // What the page's other scripts (the editor) build on: the core of the
  // moment, the levels, text drawn as reports are, files opened as the
  // player opens them, and each unit once it is shown.
  window.qmviewPage = {
    core: () => core,
    levels,
    drawText: setText,
    download,
    addFiles,
    onUnitShown: (hook) => shownHooks.push(hook),
  };

  // Dropping files anywhere on the page opens them.
  let dragDepth = 0;
  function carriesFiles(event) {
    return event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files');
  }
  document.addEventListener('dragenter', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    dragDepth++;
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragover', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  });
  document.addEventListener('dragleave', () => {
    dragDepth = Math.max(0, dragDepth - 1);
    if (dragDepth === 0) document.body.classList.remove('dragging');
  });
  document.addEventListener('drop', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    dragDepth = 0;
    document.body.classList.remove('dragging');
    addFiles(event.dataTransfer.files);
  });
})();
