// The page: files in, the core's text out. Every text shown for a unit
// (the status line, the check findings, the report, the JSON line) comes
// from the WebAssembly core as qmview --utf8 writes it; this script only
// reads the files, passes the detail levels and puts the text in place,
// always as text (textContent), never as markup.
//
// Many files stay quick: a unit's status line is made as it is read, its
// findings and report when it comes into view, and those out of view, and
// the JSON lines, in idle moments; a level change redraws what is in view
// at once and the rest in idle moments. Only the units in view are in the
// document (the list below), and only the lines in view of a long report.
'use strict';
(() => {
  const { tr, trN } = qmviewLanguage;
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
  // Set by measureCharacters: a report line's height, in pixels.
  let lineHeight = 18;

  // The notice, said by words(), which a change of language calls again:
  // an error is said anew in the new language, the count of files as it
  // stands then. From the first thing it says the notice is this script's,
  // no longer the page's marked words of the start.
  let noticeWords = null;
  function say(words, isError) {
    notice.removeAttribute('data-tr');
    noticeWords = words;
    notice.textContent = words();
    notice.classList.toggle('error', Boolean(isError));
  }

  // Whatever goes wrong is said on the page, never left as a blank one.
  window.addEventListener('error', (event) => {
    say(() => tr('Something went wrong: {error}', { error: event.message || event.error }), true);
  });
  window.addEventListener('unhandledrejection', (event) => {
    say(() => tr('Something went wrong: {error}', { error: event.reason }), true);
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
      module.setLanguage(qmviewLanguage.current);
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
      if (units.length === 0) updateNotice();
    },
    (error) => {
      say(() => tr('The viewer could not start in this browser: {error}', { error }), true);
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

  const levelNames = [];
  function makeLevelControls() {
    const fieldset = document.getElementById('levels');
    const given = levelsFromAddress();
    for (const section of sections) {
      const input = element('input');
      input.id = 'level-' + section.letter;
      input.type = 'number';
      input.step = '1';
      input.value = given[section.letter] ?? String(section.level);
      input.addEventListener('input', levelsChanged);
      const label = element('label');
      const name = element('span');
      label.append(name, ' ', input);
      fieldset.append(label);
      levelInputs.push(input);
      levelNames.push(name);
    }
    labelLevels();
  }

  // The sections' names and help, in the core's language.
  function labelLevels() {
    sections.forEach((section, i) => {
      levelNames[i].textContent = '/' + section.letter + ' ' + section.name;
      levelInputs[i].title = section.help.replace(/\n/g, ' ');
    });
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
    for (const unit of rendered) showReport(unit);
    render();
    scheduleIdle();
    requestAnimationFrame(() => performance.mark('qmview-levels-drawn'));
  }

  // --- The core's calls. A failure of the core is the unit's own: it is
  // listed with the unit, the core is made anew, and the other units go on.

  // A unit's problems are words(), said anew in another language.
  function problem(unit, words) {
    unit.problems.push(words);
    changed(unit);
  }

  // what() names what is made, "report", in the page's language.
  function call(unit, what, run) {
    if (!core || unit.failed) return null;
    try {
      const result = run(core);
      if (result && result.status === 'out-of-memory') {
        // What was made is shown; nothing more is tried for the file, and
        // a new core gives back the memory the old one grew to.
        fail(unit, () => tr('Memory ran out: the {what} is incomplete, and nothing more is made ' +
          'of this file.', { what: what() }));
        makeCore();
      }
      return result;
    } catch (error) {
      fail(unit, () => tr('The {what} could not be made ({error}); the viewer starts anew ' +
        'for the other files.', { what: what(), error }));
      makeCore();
      return null;
    }
  }

  function fail(unit, words) {
    problem(unit, words);
    unit.failed = true;
    unit.bytes = null;  // nothing more is made of it, and its memory goes
    unit.state = 'failed';
    unit.jsonMade = true;
    changed(unit);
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
    measureLines();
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

  // The height of a report's line, which the list's places are made of.
  function measureLines() {
    const probe = element('pre', 'text report', 'M\n'.repeat(99) + 'M');
    probe.setAttribute('aria-hidden', 'true');
    probe.style.cssText = 'position: absolute; left: -100000px; top: 0; visibility: hidden';
    document.body.append(probe);
    lineHeight = probe.getBoundingClientRect().height / 100 || lineHeight;
    probe.remove();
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
    const result = call(unit, () => tr('report'), (c) => c.report(unit.bytes, levels()));
    if (result) setReport(unit, result.text);
    if (!result || unit.failed) return;
    unit.reportKey = key;
    if (!performance.getEntriesByName('qmview-first-report').length) {
      performance.mark('qmview-first-report');
    }
  }

  // A report longer than this many lines is drawn a part at a time: the
  // lines in view and some around them, in steps of lineStep lines.
  const longReport = 512;
  const lineStep = 64;

  function setReport(unit, text) {
    unit.report = text;
    unit.reportVersion++;
    let lines = 0;
    for (let at = text.indexOf('\n'); at !== -1; at = text.indexOf('\n', at + 1)) lines++;
    if (text.length && !text.endsWith('\n')) lines++;
    unit.lines = lines;
    typicalLines = lines;
    unit.lineStarts = null;
    unit.columns = 0;
    if (lines > longReport) {
      // Where each line starts, and the widest line's columns, so that the
      // part drawn scrolls sideways as far as the whole would.
      const starts = new Uint32Array(lines + 1);
      let line = 0;
      let widest = 0;
      let columns = 0;
      for (let at = 0; at < text.length; at++) {
        const code = text.charCodeAt(at);
        if (code === 10) {
          starts[++line] = at + 1;
          widest = Math.max(widest, columns);
          columns = 0;
        } else if (code < 0xdc00 || code > 0xdfff) {
          // One column for what is one byte in code page 932, two for the
          // rest; the second half of a surrogate pair adds nothing.
          columns += code < 0x80 || (code >= 0xff61 && code <= 0xff9f) || code === 0xfffd ? 1 : 2;
        }
      }
      starts[lines] = text.length + (text.endsWith('\n') ? 0 : 1);
      unit.lineStarts = starts;
      unit.columns = Math.max(widest, columns);
    }
    changed(unit);
  }

  function showJson(unit) {
    if (unit.jsonMade || !unit.bytes) return;
    const json = call(unit, () => tr('JSON line'), (c) => c.json(unit.bytes, unit.name));
    unit.jsonMade = true;
    if (json) unit.json = json.text;
    changed(unit);
  }

  // --- The list. Units are laid one under the other, each at its place
  // (the sum of the heights of those before it), but only those near the
  // view are in the document: a thousand units cost what the few in view
  // cost. A unit not yet drawn has the height its lines give it, or that
  // of a typical one; drawing it measures it, and the view keeps to the
  // unit it shows when a unit above it grows or shrinks.
  //
  // Browsers cap an element's height (33,554,432 px in Chromium, about
  // half that in Firefox), and past the cap nothing can be scrolled to.
  // The list is never made taller than listCap: above it, the page's
  // scrollbar stands for the whole list in proportion, while the wheel
  // and the keys move the list by as much as they say, so that every line
  // of every report is reached.
  const listCap = 1 << 23;
  const margin = 600;
  const rendered = new Set();
  let tops = new Float64Array(1);
  let total = 0;
  let geometryDirty = true;
  let virtualTop = 0;  // the list's pixel at the top of the view
  let lastScroll = 0;  // the page's scroll offset virtualTop goes with
  let renderQueued = false;
  // Averages of the units drawn, for those not drawn yet.
  let typicalChrome = 110;
  let typicalLines = 40;

  // A unit drawn shows a change at once; its place, and those after it,
  // follow in the next frame.
  function changed(unit) {
    unit.version++;
    geometryDirty = true;
    if (rendered.has(unit)) fill(unit);
    scheduleRender();
  }

  function scheduleRender() {
    if (renderQueued) return;
    renderQueued = true;
    requestAnimationFrame(render);
  }

  function panelHeight(unit) {
    if (unit.view === 'json') return unit.jsonHeight ?? 3 * lineHeight;
    const lines = unit.reportKey || unit.failed || !unit.bytes ? unit.lines : typicalLines;
    if (unit.panelKey === unit.reportVersion && unit.panelHeight !== null) {
      return unit.panelHeight;
    }
    return lines * lineHeight + panelPadding;
  }
  let panelPadding = 6;

  function heightOf(unit) {
    return (unit.chrome ?? typicalChrome) + panelHeight(unit);
  }

  function geometry() {
    if (!geometryDirty) return;
    geometryDirty = false;
    if (tops.length !== units.length + 1) tops = new Float64Array(units.length + 1);
    for (let i = 0; i < units.length; i++) {
      units[i].index = i;
      tops[i + 1] = tops[i] + heightOf(units[i]);
    }
    total = tops[units.length];
    unitList.style.height = Math.min(total, listCap) + 'px';
  }

  function viewHeight() {
    return document.documentElement.clientHeight || window.innerHeight;
  }

  // The scroll offset within the list for a pixel of the list, and back.
  function scaled() {
    return total > listCap;
  }
  function scrollRange() {
    return [Math.max(0, Math.min(total, listCap) - viewHeight()), Math.max(0, total - viewHeight())];
  }
  function virtualOf(scroll) {
    if (!scaled() || scroll <= 0) return scroll;
    const [scrollMax, virtualMax] = scrollRange();
    if (scroll >= scrollMax) return virtualMax + (scroll - scrollMax);
    return scroll * virtualMax / scrollMax;
  }
  function scrollOf(virtual) {
    if (!scaled() || virtual <= 0) return virtual;
    const [scrollMax, virtualMax] = scrollRange();
    if (virtual >= virtualMax) return scrollMax + (virtual - virtualMax);
    return virtual * scrollMax / virtualMax;
  }
  function listScroll() {
    return -unitList.getBoundingClientRect().top;
  }

  // The first unit whose place ends below the pixel.
  function unitAt(pixel) {
    let low = 0;
    let high = units.length;
    while (low < high) {
      const mid = (low + high) >> 1;
      if (tops[mid + 1] <= pixel) low = mid + 1;
      else high = mid;
    }
    return low;
  }

  function render() {
    renderQueued = false;
    geometry();
    // Where the page was scrolled by other means than the list's own (the
    // scrollbar, a jump, the browser), the list follows in proportion; a
    // list moved by what is above it keeps to what it shows.
    if (!scaled()) virtualTop = listScroll();
    else if (Math.abs(window.scrollY - lastScroll) > 1.5) virtualTop = virtualOf(listScroll());
    lastScroll = window.scrollY;
    for (let pass = 0; pass < 3; pass++) {
      const anchor = units.length ? unitAt(Math.max(0, virtualTop)) : 0;
      const anchorOffset = virtualTop - tops[anchor];
      const drawn = place(listScroll());
      if (!measure(drawn)) break;
      geometry();
      // The unit at the top of the view stays where it was.
      if (anchor < units.length && virtualTop > 0) {
        const moved = tops[anchor] + anchorOffset - virtualTop;
        if (Math.abs(moved) >= 0.5) keepAt(virtualTop + moved);
      }
    }
    unitList.dataset.drawn = String(rendered.size);
  }

  // Moves the view to the list's pixel, the scrollbar with it.
  function keepAt(virtual) {
    const [, virtualMax] = scrollRange();
    virtualTop = Math.max(Math.min(virtual, virtualMax), Math.min(virtual, 0));
    const listTop = unitList.getBoundingClientRect().top + window.scrollY;
    window.scrollTo(window.scrollX, listTop + scrollOf(virtualTop));
    lastScroll = window.scrollY;
    if (!scaled()) virtualTop = listScroll();
  }

  // Puts the units near the view in the document, each at its place;
  // returns those drawn.
  function place(scroll) {
    const from = virtualTop - margin;
    const to = virtualTop + viewHeight() + margin;
    const toCss = (virtual) => scroll + (virtual - virtualTop);
    const wanted = [];
    for (let i = unitAt(Math.max(0, from)); i < units.length && tops[i] < to; i++) {
      const unit = units[i];
      if (unit.bytes && unit.reportKey !== levelsKey()) showReport(unit);
      wanted.push(unit);
    }
    geometry();
    const keep = new Set(wanted);
    for (const unit of rendered) {
      if (keep.has(unit)) continue;
      if (unit.dom.article.contains(document.activeElement)) {
        // What has the focus stays, out of sight, until it loses it.
        unit.dom.article.style.top = Math.max(-listCap, Math.min(2 * listCap,
          toCss(tops[unit.index] ?? 0))) + 'px';
        continue;
      }
      unit.dom.article.remove();
      resized.unobserve(unit.dom.article);
      rendered.delete(unit);
    }
    for (const unit of wanted) {
      if (!unit.dom) unit.dom = build(unit);
      if (!rendered.has(unit)) {
        // In the list's order, for Tab and for a screen reader.
        const next = Array.from(unitList.children).find((other) => other.unit.index > unit.index);
        unitList.insertBefore(unit.dom.article, next ?? null);
        resized.observe(unit.dom.article);
        rendered.add(unit);
      }
      fill(unit);
      const dom = unit.dom;
      const top = tops[unit.index];
      if (!isLong(unit)) {
        dom.chrome.hidden = false;
        dom.article.style.top = toCss(top) + 'px';
        continue;
      }
      // A long report: the lines near the view, and the rest of the unit
      // if that is near it too.
      const bodyTop = top + (unit.preTop ?? unit.chrome ?? typicalChrome);
      const withChrome = from < bodyTop;
      const first = withChrome ? 0 :
        Math.min(unit.lines - 1, Math.floor((from - bodyTop) / lineHeight / lineStep) * lineStep);
      const last = Math.max(first + 1,
        Math.min(unit.lines, Math.ceil((to - bodyTop) / lineHeight / lineStep) * lineStep));
      const part = unit.reportVersion + '/' + first + '/' + last;
      if (dom.part !== part) {
        dom.part = part;
        setText(dom.report, unit.report.slice(unit.lineStarts[first], unit.lineStarts[last]));
        dom.report.style.minWidth = 'calc(' + unit.columns + ' * var(--column, 0.5em))';
        dom.report.dataset.lines = first + '-' + last;
      }
      dom.chrome.hidden = !withChrome;
      if (withChrome) {
        dom.article.style.top = toCss(top) + 'px';
      } else {
        // The first line drawn at its place.
        dom.article.style.top = '0px';
        const offset = dom.report.offsetTop;
        dom.article.style.top = (toCss(bodyTop + first * lineHeight) - offset) + 'px';
      }
    }
    return wanted;
  }

  function isLong(unit) {
    return unit.view === 'report' && unit.lineStarts !== null && unit.reportKey !== null;
  }

  // Measures the units drawn; says whether any place changed.
  function measure(drawn) {
    let moved = false;
    for (const unit of drawn) {
      const dom = unit.dom;
      if (dom.chrome.hidden) continue;
      const panel = unit.view === 'json' ? dom.panels.json : dom.panels.report;
      // A report wider than its panel scrolls sideways, and says so.
      const hint = unit.view !== 'report' || panel.clientWidth === 0 ||
        panel.scrollWidth <= panel.clientWidth + 1;
      if (dom.scrollHint.hidden !== hint) dom.scrollHint.hidden = hint;
      const before = heightOf(unit);
      const whole = dom.article.offsetHeight;
      const body = panel.offsetHeight;
      unit.chrome = whole - body;
      if (unit.view === 'json') {
        unit.jsonHeight = body;
      } else if (isLong(unit)) {
        unit.preTop = dom.report.offsetTop;
        panelPadding = body - dom.report.offsetHeight;
      } else {
        unit.panelHeight = body;
        unit.panelKey = unit.reportVersion;
      }
      typicalChrome = unit.chrome;
      if (Math.abs(heightOf(unit) - before) >= 0.5) {
        moved = true;
        geometryDirty = true;
      }
    }
    return moved;
  }

  window.addEventListener('scroll', render, { passive: true });
  // A unit drawn that grows or shrinks (an editor opened in it, a face
  // loaded) moves those after it.
  const resized = new ResizeObserver(() => {
    geometryDirty = true;
    scheduleRender();
  });
  window.addEventListener('resize', () => {
    measureLines();
    for (const unit of units) unit.panelHeight = unit.jsonHeight = null;
    geometryDirty = true;
    render();
  });

  // The list's own steps, where the scrollbar stands for more than it
  // shows: the wheel and the keys move it by their own amounts.
  function step(event, pixels) {
    if (!scaled() || pixels === 0) return;
    const scroll = listScroll();
    const [scrollMax, virtualMax] = scrollRange();
    // Above the list's top or below its end, the page scrolls as ever.
    if ((scroll <= 0 && pixels < 0) || (scroll >= scrollMax && pixels > 0)) return;
    if ((virtualTop + pixels < 0 && scroll <= 0) || (virtualTop + pixels > virtualMax + 1)) return;
    event.preventDefault();
    keepAt(Math.max(0, Math.min(virtualMax, virtualTop + pixels)));
    render();
  }
  window.addEventListener('wheel', (event) => {
    if (event.ctrlKey || Math.abs(event.deltaX) > Math.abs(event.deltaY)) return;
    const unit = [1, 16 * 2.5, viewHeight()][event.deltaMode] ?? 1;
    step(event, event.deltaY * unit);
  }, { passive: false });
  document.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey || event.defaultPrevented) return;
    if (event.target.closest && event.target.closest(
      'input, textarea, select, button, summary, a, [contenteditable]')) return;
    const page = viewHeight() - 40;
    const pixels = { ArrowDown: 40, ArrowUp: -40, PageDown: page, PageUp: -page,
      ' ': event.shiftKey ? -page : page }[event.key];
    if (pixels !== undefined) step(event, pixels);
  });

  // Makes the unit at the top of the view, and draws it there.
  function showAt(unit) {
    geometry();
    keepAt(tops[unit.index]);
    render();
    return unit.dom;
  }
  // For scripts that go through the units as a reader would (the tests do).
  window.qmviewList = {
    count: () => units.length,
    show: (i) => showAt(units[i]).article,
    height: () => { geometry(); return total; },
  };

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
    // Never more than a few milliseconds, whatever the browser offers (up
    // to 50): a frame that falls due meanwhile, while the page scrolls,
    // waits for the slice.
    const until = performance.now() + 6;
    const enough = () => deadline.timeRemaining() < 2 || performance.now() > until;
    for (const unit of units) {
      if (enough()) return scheduleIdle();
      if (unit.bytes && (unit.reportKey !== key || !unit.checked)) showReport(unit);
      if (enough()) return scheduleIdle();
      showJson(unit);
    }
    // A redraw still to come after the keys stop is pending work too.
    if (reading === 0 && !redrawAgain) unitList.dataset.pending = 'no';
    else if (reading > 0) scheduleIdle();
  }

  // Printed: every report, one unit a page, in a list of its own that is
  // there while the page prints.
  const printList = document.getElementById('print');
  window.addEventListener('beforeprint', () => {
    const articles = [];
    for (const unit of units) {
      showReport(unit);
      if (!unit.reportKey) continue;
      const article = element('article', 'unit');
      const heading = element('div', 'heading');
      heading.append(element('h2', null, unit.name));
      const panel = element('div', 'scroll report');
      const pre = element('pre', 'text report');
      pre.lang = 'ja';
      setText(pre, unit.report);
      panel.append(pre);
      article.append(heading, panel);
      articles.push(article);
    }
    printList.replaceChildren(...articles);
  });
  window.addEventListener('afterprint', () => printList.replaceChildren());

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
      say(() => tr('The summary could not be made ({error}); the viewer starts anew.', { error }),
        true);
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
    showAt(unit).panels.report.focus({ preventScroll: true });
  }

  summaryBox.addEventListener('toggle', showSummary);
  document.getElementById('download-csv').addEventListener('click', () => {
    showSummary();
    download('summary.csv', summaryCsv, 'text/csv;charset=utf-8');
  });

  // --- Units.

  function choose(unit, view) {
    unit.view = view;
    if (view === 'json') showJson(unit);
    changed(unit);
  }

  function reportText(unit) {
    showReport(unit);
    return unit.report;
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
      unit.copied = () => tr('Copied.');
    } catch (error) {
      unit.copied = () => tr('The browser refused to copy: {error}', { error: error.message });
    }
    changed(unit);
  }

  function drop(unit) {
    unit.removed = true;
    if (unit.dom) {
      unit.dom.article.remove();
      resized.unobserve(unit.dom.article);
    }
    rendered.delete(unit);
  }

  function removeUnit(unit) {
    drop(unit);
    units.splice(units.indexOf(unit), 1);
    geometryDirty = true;
    updateNotice();
    showSummary();
    render();
  }

  function newUnit(name) {
    const unit = {
      id: nextId++,
      name,
      bytes: null,
      loaded: true,
      failed: false,
      state: 'reading',
      version: 0,
      index: units.length,
      status: '',
      findings: [],
      problems: [],
      report: '',
      reportVersion: 0,
      reportKey: null,
      lines: 0,
      lineStarts: null,
      columns: 0,
      json: '',
      jsonMade: false,
      checked: false,
      view: 'report',
      copied: () => '',
      chrome: null,
      preTop: null,
      panelHeight: null,
      panelKey: null,
      jsonHeight: null,
      dom: null,
    };
    units.push(unit);
    geometryDirty = true;
    return unit;
  }

  // A unit's elements, made as it comes near the view.
  function build(unit) {
    const name = unit.name;
    const article = element('article', 'unit');
    article.id = 'unit-' + unit.id;
    article.unit = unit;
    const dom = {
      article,
      chrome: element('div', 'chrome'),
      status: element('pre', 'text status'),
      findings: element('div', 'findings'),
      problems: element('ul', 'error problems'),
      report: element('pre', 'text report'),
      json: element('pre', 'text json'),
      scrollHint: element('p', 'scroll-hint'),
      copied: element('span', 'copied'),
      buttons: {},
      panels: {},
      version: -1,
      part: null,
      findingsShown: 0,
      problemsShown: 0,
    };
    dom.status.lang = 'ja';
    dom.problems.hidden = true;
    dom.report.lang = 'ja';
    dom.json.lang = 'ja';
    dom.copied.setAttribute('role', 'status');
    const heading = element('div', 'heading');
    heading.append(element('h2', null, name),
      dom.remove = button('', () => removeUnit(unit), 'remove'));
    const views = element('div', 'views');
    for (const [view, content] of [['report', dom.report], ['json', dom.json]]) {
      const toggle = button('', () => choose(unit, view));
      dom.buttons[view] = toggle;
      views.append(toggle);
      const panel = element('div', 'scroll ' + view);
      panel.tabIndex = 0;
      panel.setAttribute('role', 'region');
      panel.append(content);
      dom.panels[view] = panel;
    }
    const base = name.replace(/\.dat$/i, '');
    dom.actions = [
      button('', () => copyText(unit, reportText(unit))),
      button('', () => download(base + '.txt', reportText(unit))),
    ];
    label(dom, name);
    views.append(...dom.actions, dom.copied);
    dom.scrollHint.hidden = true;
    dom.chrome.append(heading, dom.status, dom.findings, dom.problems, views, dom.scrollHint);
    article.append(dom.chrome, dom.panels.report, dom.panels.json);
    // The page's other scripts build on it (the editor does).
    unit.article = article;
    return dom;
  }

  // The words of a unit's controls, in the page's language.
  function label(dom, name) {
    dom.remove.textContent = tr('Remove');
    dom.remove.setAttribute('aria-label', tr('Remove {name}', { name }));
    dom.buttons.report.textContent = tr('Report');
    dom.buttons.json.textContent = tr('JSON');
    dom.panels.report.setAttribute('aria-label', tr('Report of {name}', { name }));
    dom.panels.json.setAttribute('aria-label', tr('JSON line of {name}', { name }));
    dom.actions[0].textContent = tr('Copy report');
    dom.actions[1].textContent = tr('Download report');
    dom.scrollHint.textContent = tr('The report is wider than the window: scroll it sideways.');
    for (const none of dom.findings.querySelectorAll('.findings-none')) {
      none.textContent = tr('--check: no findings');
    }
  }

  // Another language: the core's words (the sections', and the findings
  // made anew, those in view at once and the rest in idle moments), the
  // words of the units made so far, their problems, and the notice. The
  // findings of a unit the core failed on stay as they were: nothing more
  // is made of it.
  qmviewLanguage.onChange(() => {
    if (core) {
      core.setLanguage(qmviewLanguage.current);
      sections = core.sections();
      labelLevels();
    }
    for (const unit of units) {
      if (!unit.failed && unit.findings.length > 0) {
        unit.findings = [];
        unit.checked = false;
        if (unit.dom) {
          unit.dom.findings.replaceChildren();
          unit.dom.findingsShown = 0;
        }
        if (unit.state === 'not-loaded') findNotLoaded(unit);
      }
      if (unit.dom) {
        label(unit.dom, unit.name);
        unit.dom.problems.replaceChildren();
        unit.dom.problemsShown = 0;
      }
      changed(unit);
    }
    for (const unit of rendered) showFindings(unit);
    scheduleIdle();
    if (noticeWords) say(noticeWords, notice.classList.contains('error'));
  });

  // The unit's elements brought up to what is known of it.
  function fill(unit) {
    const dom = unit.dom;
    if (dom.version === unit.version) return;
    dom.version = unit.version;
    dom.article.dataset.state = unit.state;
    if (dom.status.textContent !== unit.status) dom.status.textContent = unit.status;
    for (; dom.findingsShown < unit.findings.length; dom.findingsShown++) {
      const finding = unit.findings[dom.findingsShown];
      dom.findings.append(finding === null ?
        element('p', 'findings-none', tr('--check: no findings')) :
        element('pre', 'text check', finding));
    }
    for (; dom.problemsShown < unit.problems.length; dom.problemsShown++) {
      dom.problems.append(element('li', null, unit.problems[dom.problemsShown]()));
      dom.problems.hidden = false;
    }
    if (!isLong(unit) && dom.part !== unit.reportVersion) {
      dom.part = unit.reportVersion;
      setText(dom.report, unit.report);
      dom.report.style.minWidth = '';
      delete dom.report.dataset.lines;
    }
    if (dom.json.textContent !== unit.json) dom.json.textContent = unit.json;
    for (const [name, toggle] of Object.entries(dom.buttons)) {
      const on = name === unit.view;
      toggle.setAttribute('aria-pressed', String(on));
      dom.panels[name].hidden = !on;
    }
    dom.buttons.report.hidden = !unit.loaded;
    for (const action of dom.actions) action.hidden = !unit.loaded;
    const copied = unit.copied();
    if (dom.copied.textContent !== copied) dom.copied.textContent = copied;
    // The page's other scripts see a unit once it is shown and drawn.
    if (unit.state === 'shown' && !dom.hooked) {
      dom.hooked = true;
      for (const hook of shownHooks) hook(unit);
    }
  }

  function showUnit(unit) {
    const loaded = unit.bytes !== null;
    const status = call(unit, () => tr('status'), (c) => c.statusLine(loaded, unit.name));
    unit.status = status || '';
    if (!loaded) {
      // The command line cannot open such a file either: its finding and
      // JSON line are what it writes, and there is no report.
      unit.state = 'not-loaded';
      unit.loaded = false;
      findNotLoaded(unit);
      const json = call(unit, () => tr('JSON line'), (c) => c.jsonNotLoaded(unit.name));
      unit.json = json ? json.text : '';
      unit.jsonMade = true;
      choose(unit, 'json');
      return;
    }
    unit.state = 'shown';
    changed(unit);
  }

  function findNotLoaded(unit) {
    const check = call(unit, () => tr('check'), (c) => c.checkNotLoaded(unit.name));
    if (check) unit.findings.push(check.text);
  }

  // The findings are made with the report, once a language.
  function showFindings(unit) {
    if (unit.checked || !unit.bytes) return;
    const check = call(unit, () => tr('check'), (c) => c.check(unit.bytes, unit.name));
    if (!check && !unit.failed) return;  // a new core is on its way: later
    unit.checked = true;
    if (check) unit.findings.push(check.text || null);
    changed(unit);
  }

  function updateNotice() {
    const done = units.filter((unit) => unit.state !== 'reading').length;
    unitList.dataset.units = String(units.length);
    unitList.dataset.unread = String(units.length - done);
    say(filesShown, false);
  }

  // The count of files as it stands.
  function filesShown() {
    if (units.length === 0) return tr('Ready: open unit files, or drop them on the page.');
    const failed = units.filter((unit) => unit.failed || unit.state === 'not-loaded').length;
    const done = units.filter((unit) => unit.state !== 'reading').length;
    const text = failed ?
      trN('{n} file shown, {failed} could not be.', '{n} files shown, {failed} could not be.',
        done - failed, { failed }) :
      trN('{n} file shown.', '{n} files shown.', done - failed);
    return reading > 0 ? tr('Reading {done} of {all} files… {shown}',
      { done, all: units.length, shown: text }) : text;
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
    render();
    let sliceStart = performance.now();
    // Many reads at once, each file shown in its turn as soon as it is
    // read: the browser hands files over faster so than a few at a time.
    const ahead = 256;
    const reads = [];
    const start = (at) => {
      if (at < pending.length) reads[at] = readBytes(pending[at].file);
    };
    for (let at = 0; at < ahead; at++) start(at);
    for (let at = 0; at < pending.length; at++) {
      const bytes = await reads[at];
      reads[at] = null;
      start(at + ahead);
      const { unit } = pending[at];
      if (unit.removed) continue;
      if (!core) await coreReady;
      unit.bytes = bytes;
      showUnit(unit);
      if (performance.now() - sliceStart > 30) {
        updateNotice();
        await new Promise((resolve) => setTimeout(resolve));
        sliceStart = performance.now();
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
    for (const unit of units) drop(unit);
    units.length = 0;
    unitList.replaceChildren();
    geometryDirty = true;
    render();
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
    // A long report is drawn a part at a time; the whole of it selected
    // is the whole report.
    const unit = pre.closest('article')?.unit;
    const whole = unit && pre === unit.dom?.report && pre.dataset.lines &&
      range.toString() === pre.textContent;
    event.clipboardData.setData('text/plain', whole ? unit.report : range.toString());
    event.preventDefault();
  });

  // What the page's other scripts (the editor) build on: the core of the
  // moment, the levels, text drawn as reports are, files opened as the
  // player opens them, the units' names, going to a unit, and each unit
  // once it is shown and drawn (only the units near the view are drawn);
  // and the page's own builders of elements and buttons.
  window.qmviewPage = {
    element,
    button,
    core: () => core,
    levels,
    drawText: setText,
    download,
    addFiles,
    names: () => units.map((unit) => unit.name),
    goTo: (name) => {
      const unit = units.findLast((each) => each.name === name);
      if (unit) showAt(unit);
    },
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
