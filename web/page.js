// The page: files in, the core's text out. Every text shown for a unit
// (the status line, the check findings, the report, the JSON line) comes
// from the WebAssembly core as qmview --utf8 writes it; this script only
// reads the files, passes the detail levels and puts the text in place,
// always as text (textContent), never as markup.
'use strict';
(() => {
  const notice = document.getElementById('notice');
  const unitList = document.getElementById('units');
  const fileInput = document.getElementById('files');
  const levelInputs = [];
  const units = [];
  let core = null;
  let nextId = 1;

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

  // The module compiles as it is made (the page fetches nothing, not even
  // its own bytes); made, it resolves its "ready" promise.
  const ready = new Promise((resolve) => {
    const made = createQmviewModule();
    resolve(made.ready || made);
  }).then(
    (module) => {
      core = module;
      makeLevelControls(core.sections());
      document.getElementById('version').textContent = core.version().trim();
      performance.mark('qmview-ready');
      if (units.length === 0) say('Ready: open unit files, or drop them on the page.');
      return module;
    },
    (error) => {
      say('The viewer could not start in this browser: ' + error, true);
      throw error;
    });

  function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // One number input a section, in the report's order, as the command
  // line's /D /M ... options: its letter, name and what its levels show
  // come from the core's table, so a new section gets its control here.
  function makeLevelControls(sections) {
    const fieldset = document.getElementById('levels');
    for (const section of sections) {
      const input = element('input');
      input.id = 'level-' + section.letter;
      input.type = 'number';
      input.step = '1';
      input.value = String(section.level);
      input.title = section.help.replace(/\n/g, ' ');
      input.addEventListener('input', () => {
        if (core) for (const unit of units) showReport(unit);
      });
      const label = element('label');
      label.append(element('span', null, '/' + section.letter + ' ' + section.name), ' ', input);
      fieldset.append(label);
      levelInputs.push(input);
    }
  }

  function levels() {
    return levelInputs.map((input) => input.value);
  }

  // A failure in the core (it should not happen) is shown in the unit's
  // place, and the other units go on.
  function call(unit, what, run) {
    try {
      return run();
    } catch (error) {
      unit.problem.textContent = 'The ' + what + ' could not be made: ' + error;
      unit.problem.hidden = false;
      return null;
    }
  }

  function outOfMemory(unit, result, what) {
    if (result && result.status === 'out-of-memory') {
      unit.problem.textContent = 'Memory ran out: the ' + what + ' is incomplete.';
      unit.problem.hidden = false;
    }
  }

  function showReport(unit) {
    if (!unit.bytes) return;
    const result = call(unit, 'report', () => core.report(unit.bytes, levels()));
    unit.report.textContent = result ? result.text : '';
    outOfMemory(unit, result, 'report');
    if (!performance.getEntriesByName('qmview-first-report').length) {
      performance.mark('qmview-first-report');
    }
  }

  function choose(unit, view) {
    for (const [name, button] of Object.entries(unit.buttons)) {
      const on = name === view;
      button.setAttribute('aria-pressed', String(on));
      unit.panels[name].hidden = !on;
    }
  }

  function newUnit(name) {
    const id = 'unit-' + nextId++;
    const article = element('article', 'unit');
    article.id = id;
    article.dataset.state = 'reading';
    const unit = {
      name,
      bytes: null,
      article,
      status: element('pre', 'text status'),
      findings: element('div', 'findings'),
      problem: element('p', 'error'),
      report: element('pre', 'text report'),
      json: element('pre', 'text json'),
      buttons: {},
      panels: {},
    };
    unit.status.lang = 'ja';
    unit.problem.hidden = true;
    unit.report.lang = 'ja';
    unit.json.lang = 'ja';
    article.append(element('h2', null, name), unit.status, unit.findings, unit.problem);
    const views = element('div', 'views');
    for (const [view, label, content] of
         [['report', 'Report', unit.report], ['json', 'JSON', unit.json]]) {
      const button = element('button', null, label);
      button.type = 'button';
      button.addEventListener('click', () => choose(unit, view));
      unit.buttons[view] = button;
      views.append(button);
      const panel = element('div', 'scroll ' + view);
      panel.tabIndex = 0;
      panel.setAttribute('role', 'region');
      panel.setAttribute('aria-label', label + ' of ' + name);
      panel.append(content);
      unit.panels[view] = panel;
    }
    article.append(views, unit.panels.report, unit.panels.json);
    choose(unit, 'report');
    unitList.append(article);
    units.push(unit);
    return unit;
  }

  function showUnit(unit) {
    const loaded = unit.bytes !== null;
    unit.status.textContent = call(unit, 'status', () => core.statusLine(loaded, unit.name)) || '';
    unit.findings.replaceChildren();
    if (!loaded) {
      // The command line cannot open such a file either: its finding and
      // JSON line are what it writes, and there is no report.
      unit.article.dataset.state = 'not-loaded';
      const check = call(unit, 'check', () => core.checkNotLoaded(unit.name));
      if (check) unit.findings.append(element('pre', 'text check', check.text));
      const json = call(unit, 'JSON line', () => core.jsonNotLoaded(unit.name));
      unit.json.textContent = json ? json.text : '';
      unit.buttons.report.hidden = true;
      choose(unit, 'json');
      return;
    }
    const check = call(unit, 'check', () => core.check(unit.bytes, unit.name));
    if (check && check.text) {
      unit.findings.append(element('pre', 'text check', check.text));
    } else if (check) {
      unit.findings.append(element('p', 'findings-none', '--check: no findings'));
    }
    outOfMemory(unit, check, 'check');
    const json = call(unit, 'JSON line', () => core.json(unit.bytes, unit.name));
    unit.json.textContent = json ? json.text : '';
    outOfMemory(unit, json, 'JSON line');
    showReport(unit);
    unit.article.dataset.state = 'shown';
  }

  async function readUnit(unit, file) {
    try {
      unit.bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      // A folder, or a file that went away: the command line cannot read
      // it either.
      unit.bytes = null;
    }
    await ready;
    showUnit(unit);
  }

  async function addFiles(files) {
    const list = Array.from(files);
    if (list.length === 0) return;
    say('Reading ' + list.length + (list.length === 1 ? ' file…' : ' files…'));
    const pending = list.map((file) => readUnit(newUnit(file.name), file));
    await Promise.all(pending);
    say(units.length + (units.length === 1 ? ' file shown.' : ' files shown.'));
  }

  fileInput.addEventListener('change', () => {
    addFiles(fileInput.files).finally(() => { fileInput.value = ''; });
  });

  document.getElementById('clear').addEventListener('click', () => {
    units.length = 0;
    unitList.replaceChildren();
    say('Ready: open unit files, or drop them on the page.');
  });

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
