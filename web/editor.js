// The unit editor: a form of every member the file holds, made from the
// core's layout (its groups, words, kinds, limits, lines and fields), and
// beside it the unit's report as the core makes it for the unit as it
// would be saved. The script keeps only what the player typed, member by
// member; the core makes the record from the file's bytes and those
// changes at every change, refuses what the file cannot hold, and writes
// the bytes that `qmview --write` writes for the same record. Nothing
// here knows a member, a limit or a rule of the file.
'use strict';
(() => {
  const page = window.qmviewPage;
  if (!page) return;
  const { tr, trN } = qmviewLanguage;
  const editors = [];
  let layout = null;
  let nextNew = 1;
  const storagePrefix = 'qmview-editor:';

  const { element, button } = page;

  // --- Kept changes: in the page's own storage, under the file's name and
  // a hash of its bytes, so that they come back for that file alone.

  function hashOf(bytes) {
    let a = 0x811c9dc5;
    let b = 0x01000193 ^ bytes.length;
    for (let i = 0; i < bytes.length; i++) {
      a = Math.imul(a ^ bytes[i], 0x01000193);
      b = Math.imul(b ^ bytes[i], 0x5bd1e995) ^ (b >>> 15);
    }
    return (a >>> 0).toString(16).padStart(8, '0') + (b >>> 0).toString(16).padStart(8, '0') +
      '-' + bytes.length;
  }

  function storage() {
    try {
      return window.localStorage;
    } catch (error) {
      return null;  // storage refused: changes last as long as the page
    }
  }

  function keptNames() {
    const names = new Set();
    const store = storage();
    if (!store) return names;
    for (let i = 0; i < store.length; i++) {
      const key = store.key(i);
      if (key && key.startsWith(storagePrefix)) {
        names.add(key.slice(storagePrefix.length, key.lastIndexOf(':')));
      }
    }
    return names;
  }

  function readKept(key) {
    try {
      const kept = JSON.parse(storage()?.getItem(key) ?? 'null');
      return kept && Array.isArray(kept.changes) ? kept : null;
    } catch (error) {
      return null;
    }
  }

  // The editor's notice, said by words() (a text, or a list of texts and
  // nodes), which a change of language calls again.
  function tell(ed, words) {
    ed.noticeWords = words;
    ed.notice.replaceChildren(...[words()].flat());
  }

  function keep(ed) {
    const store = storage();
    if (!store) return;
    try {
      if (ed.changes.size === 0) store.removeItem(ed.key);
      else store.setItem(ed.key, JSON.stringify({ changes: [...ed.changes], saved: !dirty(ed) }));
    } catch (error) {
      tell(ed, () => tr('The browser keeps no more changes ({error}): ' +
        'save the unit before the page closes.', { error: error.message }));
    }
  }

  // --- The form.

  // The groups in the report's order, each with its members in file order.
  function groups() {
    const list = layout.groups.map((name) => ({ name, fields: [] }));
    const byName = new Map(list.map((group) => [group.name, group]));
    for (const field of layout.fields) byName.get(field.group).fields.push(field);
    return list.filter((group) => group.fields.length > 0);
  }

  function makeForm(ed) {
    const form = element('div', 'editor-form');
    form.setAttribute('role', 'group');
    form.setAttribute('aria-label', tr('Members of {name}', { name: ed.unit.name }));
    for (const group of groups()) {
      const fieldset = element('fieldset', 'editor-group');
      const legend = element('legend', null, group.name);
      legend.lang = 'ja';
      fieldset.append(legend);
      for (const field of group.fields) fieldset.append(makeMember(ed, field));
      form.append(fieldset);
    }
    return form;
  }

  function makeMember(ed, field) {
    const id = ed.prefix + field.id;
    const row = element('div', 'member');
    const label = element('label');
    label.htmlFor = id;
    const words = element('span', 'words', field.label);
    words.lang = 'ja';
    const place = element('span', 'place', field.line + ':' + field.field);
    place.title = tr('line {line}, field {field} of the file ({member})',
      { line: field.line, field: field.field, member: field.member });
    label.append(words, ' ', place);
    const input = element('input');
    input.id = id;
    input.name = field.member;
    input.dataset.field = String(field.id);
    if (field.kind === 'number') {
      input.type = 'number';
      input.step = '1';
      input.min = String(field.min);
      input.max = String(field.max);
      input.title = tr('{bits}-bit: {min} to {max}', { bits: field.bits, min: field.min, max: field.max });
    } else {
      input.type = 'text';
      input.lang = 'ja';
      input.spellcheck = false;
      input.autocomplete = 'off';
    }
    input.value = ed.original[field.id];
    const message = element('div', 'message');
    message.id = id + '-message';
    message.setAttribute('aria-live', 'polite');
    const findings = element('ul', 'member-findings');
    findings.id = id + '-findings';
    findings.hidden = true;
    input.setAttribute('aria-describedby', message.id + ' ' + findings.id);
    input.addEventListener('input', () => changed(ed, field.id, input.value));
    input.addEventListener('blur', () => { ed.typing = -1; });
    row.append(label, input, message, findings);
    ed.inputs.set(field.id, { input, message, findings });
    return row;
  }

  // --- Changes, undo and redo: a list of states, each the changes as a
  // whole; typing into one input is one step until another is changed.

  function changed(ed, id, value) {
    if (value === ed.original[id]) ed.changes.delete(id);
    else ed.changes.set(id, value);
    const state = new Map(ed.changes);
    if (ed.typing === id && ed.at > 0) {
      ed.history[ed.at] = state;
    } else {
      ed.history.splice(ed.at + 1);
      ed.history.push(state);
      ed.at = ed.history.length - 1;
    }
    ed.typing = id;
    update(ed, true);
  }

  function goToState(ed, at) {
    if (at < 0 || at >= ed.history.length || at === ed.at) return;
    ed.at = at;
    ed.typing = -1;
    ed.changes = new Map(ed.history[at]);
    for (const [id, { input }] of ed.inputs) {
      const value = ed.changes.get(id) ?? ed.original[id];
      if (input.value !== value) input.value = value;
    }
    update(ed, true);
  }

  function undo(ed) { goToState(ed, ed.at - 1); }
  function redo(ed) { goToState(ed, ed.at + 1); }

  function sameChanges(a, b) {
    if (!a || a.size !== b.size) return false;
    for (const [id, value] of a) if (b.get(id) !== value) return false;
    return true;
  }

  function dirty(ed) {
    return ed.isNew ? !ed.everSaved || !sameChanges(ed.savedState, ed.changes) :
      !sameChanges(ed.savedState ?? new Map(), ed.changes);
  }

  // --- The core's answer for the changes, put in place.

  function update(ed, moved) {
    const core = page.core();
    if (!core) return;
    const started = performance.now();
    let result;
    try {
      result = core.editUnit(ed.bytes, [...ed.changes], ed.unit.name, page.levels());
    } catch (error) {
      tell(ed, () => tr('The editor could not make the unit ({error}).', { error }));
      return;
    }
    ed.result = result;
    if (result.status !== 'ok') {
      const status = result.status;
      tell(ed, () => ({
        'not-loaded': tr('The file gives no unit to edit.'),
        'out-of-memory': tr('Memory ran out while the unit was made: nothing can be saved.'),
        'no-converter': tr('This browser\'s core cannot convert the unit\'s text.'),
      })[status] || status);
      ed.save.disabled = true;
      return;
    }
    showRefusals(ed, result.refusals);
    showFindings(ed, result);
    drawReport(ed, result.report, moved);
    showState(ed);
    keep(ed);
    ed.section.dataset.renderMs = (performance.now() - started).toFixed(2);
  }

  function showRefusals(ed, refusals) {
    const byId = new Map();
    for (const refusal of refusals) {
      if (!byId.has(refusal.id)) byId.set(refusal.id, []);
      byId.get(refusal.id).push(refusal.problem);
    }
    for (const [id, { input, message }] of ed.inputs) {
      const problems = byId.get(id);
      message.textContent = problems ? tr('Refused: {problems}', { problems: problems.join('; ') }) : '';
      if (problems) input.setAttribute('aria-invalid', 'true');
      else input.removeAttribute('aria-invalid');
    }
    ed.refused.replaceChildren(...refusals.map((refusal) => {
      const item = element('li');
      item.append(findingButton(ed, refusal.id, refusal.text));
      return item;
    }));
    ed.refusedBox.hidden = refusals.length === 0;
  }

  function findingButton(ed, id, text) {
    const target = ed.inputs.get(id);
    if (!target) return element('span', 'text', text);
    const link = button(text, () => target.input.focus(), 'link finding');
    link.dataset.field = String(id);
    return link;
  }

  // Each finding beside the input of its line and field; those of the
  // file as a whole, and of no member, at the top.
  function showFindings(ed, result) {
    for (const { findings } of ed.inputs.values()) {
      findings.replaceChildren();
      findings.hidden = true;
    }
    const general = [];
    for (const finding of result.findings) {
      const id = ed.places.get(finding.line + ':' + finding.field);
      const item = element('li', finding.level);
      item.append(findingButton(ed, id, finding.text.replace(/\n$/, '')));
      const target = ed.inputs.get(id);
      if (target) {
        target.findings.append(item);
        target.findings.hidden = false;
      }
      general.push(item.cloneNode(false));
      general[general.length - 1].append(findingButton(ed, id, finding.text.replace(/\n$/, '')));
    }
    const saved = result.findingsOf === 'saved';
    ed.findingsTitle.textContent = result.findings.length === 0 ?
      (saved ? tr('--check: no findings for the unit as it would be saved') :
        tr('--check: no findings for the file')) :
      (saved ? tr('--check findings for the unit as it would be saved (click one to go to its member):') :
        tr('--check findings for the file as opened (click one to go to its member):'));
    ed.findings.replaceChildren(...general);
  }

  function showState(ed) {
    const unsaved = dirty(ed);
    const refused = ed.result.refusals.length > 0;
    ed.unit.article.classList.toggle('unsaved', unsaved);
    ed.mark.hidden = !unsaved;
    ed.undo.disabled = ed.at === 0;
    ed.redo.disabled = ed.at === ed.history.length - 1;
    ed.discard.disabled = ed.changes.size === 0;
    const state = [ed.changes.size === 0 ?
      (ed.isNew ? tr('A new unit.') : tr('No changes: the unit is as the file has it.')) :
      trN('{n} member changed.', '{n} members changed.', ed.changes.size)];
    if (unsaved) state.push(tr('Unsaved.'));
    else if (ed.changes.size > 0 || ed.everSaved) state.push(tr('Saved.'));
    if (refused) state.push(tr('It cannot be saved as it is: see the refusals.'));
    ed.stateText.textContent = state.join(' ');
  }

  // --- The live report: the lines a change moves are marked until the
  // next change, the characters that differ within each.

  function keptLines(before, after) {
    // The longest common subsequence of lines; a unit's report has a few
    // dozen, so the table is small.
    const n = before.length;
    const m = after.length;
    const table = Array.from({ length: n + 1 }, () => new Uint16Array(m + 1));
    for (let i = n - 1; i >= 0; i--) {
      for (let j = m - 1; j >= 0; j--) {
        table[i][j] = before[i] === after[j] ? table[i + 1][j + 1] + 1 :
          Math.max(table[i + 1][j], table[i][j + 1]);
      }
    }
    // For each line after, the line before it pairs with: the same line,
    // or the one it replaced, or none.
    const pair = new Array(m).fill(-1);
    const same = new Array(m).fill(false);
    let i = 0;
    let j = 0;
    const gapBefore = [];
    const gapAfter = [];
    const closeGap = () => {
      gapAfter.forEach((at, k) => { if (k < gapBefore.length) pair[at] = gapBefore[k]; });
      gapBefore.length = 0;
      gapAfter.length = 0;
    };
    while (i < n || j < m) {
      if (i < n && j < m && before[i] === after[j]) {
        closeGap();
        pair[j] = i;
        same[j] = true;
        i++;
        j++;
      } else if (j < m && (i === n || table[i][j + 1] >= table[i + 1][j])) {
        gapAfter.push(j++);
      } else {
        gapBefore.push(i++);
      }
    }
    closeGap();
    return { pair, same };
  }

  function drawReport(ed, text, moved) {
    const lines = text.split('\n');
    const before = moved && ed.lastReport !== null ? ed.lastReport.split('\n') : null;
    ed.lastReport = text;
    const kept = before ? keptLines(before, lines) : null;
    const parts = document.createDocumentFragment();
    let marked = 0;
    lines.forEach((line, at) => {
      const end = at < lines.length - 1 ? '\n' : '';
      if (!kept || kept.same[at]) {
        const span = element('span');
        page.drawText(span, line + end);
        parts.append(span);
        return;
      }
      marked++;
      const old = kept.pair[at] >= 0 ? before[kept.pair[at]] : '';
      let from = 0;
      while (from < line.length && from < old.length && line[from] === old[from]) from++;
      let to = line.length;
      let oldTo = old.length;
      while (to > from && oldTo > from && line[to - 1] === old[oldTo - 1]) { to--; oldTo--; }
      const span = element('span', 'moved');
      const mark = element('mark');
      page.drawText(mark, line.slice(from, to));
      const head = element('span');
      page.drawText(head, line.slice(0, from));
      const tail = element('span');
      page.drawText(tail, line.slice(to) + end);
      span.append(head, mark, tail);
      parts.append(span);
    });
    ed.report.replaceChildren(parts);
    ed.report.dataset.moved = String(marked);
  }

  // --- Saving: the bytes the core wrote, or the refusals.

  function baseName(ed) {
    return ed.unit.name;
  }

  function save(ed) {
    update(ed, false);
    const result = ed.result;
    if (!result || result.status !== 'ok') return;
    if (!result.saved) {
      tell(ed, () => tr('Not saved: {refusals}.',
        { refusals: result.refusals.map((r) => r.text).join('; ') }));
      ed.refusedBox.hidden = false;
      return;
    }
    page.download(baseName(ed), result.saved, 'application/octet-stream');
    ed.savedState = new Map(ed.changes);
    ed.everSaved = true;
    const name = baseName(ed);
    tell(ed, () => tr('Saved as a download of {name} ({bytes} bytes, Shift-JIS with ' +
      'CR LF, as qmview --write writes it).', { name, bytes: result.saved.length }));
    showState(ed);
    keep(ed);
  }

  function discard(ed) {
    ed.changes = new Map();
    ed.history.splice(ed.at + 1);
    ed.history.push(new Map());
    ed.at = ed.history.length - 1;
    ed.typing = -1;
    for (const [id, { input }] of ed.inputs) input.value = ed.original[id];
    update(ed, true);
    tell(ed, () => tr('The changes are discarded; undo brings them back.'));
  }

  // --- New units: from a blank record, or from a copy of one shown.

  const pendingNew = new Map();

  async function newUnit(bytes, name) {
    pendingNew.set(name, true);
    await page.addFiles([new File([bytes], name)]);
    page.goTo(name);
  }

  function copyName(name) {
    const base = name.replace(/\.dat$/i, '');
    let n = 1;
    const taken = new Set(page.names());
    while (taken.has(base + '-copy' + (n === 1 ? '' : n) + '.dat')) n++;
    return base + '-copy' + (n === 1 ? '' : n) + '.dat';
  }

  function copyUnit(ed) {
    update(ed, false);
    if (!ed.result || !ed.result.saved) {
      tell(ed, () => tr('No copy: the unit cannot be written as it is (see the refusals).'));
      return;
    }
    newUnit(ed.result.saved, copyName(ed.unit.name));
  }

  // --- The editor of a unit.

  function makeEditor(unit, toggle) {
    const values = page.core().editorValues(unit.bytes);
    if (values.status !== 'ok') return null;
    const key = storagePrefix + unit.name + ':' + hashOf(unit.bytes);
    const ed = {
      unit,
      bytes: unit.bytes,
      original: values.values,
      key,
      prefix: unit.article.id + '-m',
      changes: new Map(),
      history: [new Map()],
      at: 0,
      typing: -1,
      savedState: null,
      everSaved: false,
      isNew: pendingNew.delete(unit.name),
      inputs: new Map(),
      places: new Map(layout.fields.map((field) => [field.line + ':' + field.field, field.id])),
      lastReport: null,
      result: null,
      toggle,
    };
    const section = element('section', 'editor');
    ed.section = section;
    const tools = element('div', 'editor-tools');
    ed.save = button('', () => save(ed));
    ed.undo = button('', () => undo(ed));
    ed.undo.setAttribute('aria-keyshortcuts', 'Control+Z');
    ed.redo = button('', () => redo(ed));
    ed.redo.setAttribute('aria-keyshortcuts', 'Control+Shift+Z');
    ed.discard = button('', () => discard(ed));
    ed.copy = button('', () => copyUnit(ed));
    ed.stateText = element('span', 'editor-state');
    ed.stateText.setAttribute('role', 'status');
    tools.append(ed.save, ed.undo, ed.redo, ed.discard, ed.copy, ed.stateText);
    ed.never = element('p', 'hint');
    ed.notice = element('p', 'editor-notice');
    ed.notice.setAttribute('role', 'status');
    ed.refusedBox = element('div', 'refusals error');
    ed.refusedTitle = element('p');
    ed.refusedBox.append(ed.refusedTitle);
    ed.refused = element('ul');
    ed.refusedBox.append(ed.refused);
    ed.refusedBox.hidden = true;
    const findingsBox = element('div', 'editor-findings');
    ed.findingsTitle = element('p');
    ed.findings = element('ul');
    findingsBox.append(ed.findingsTitle, ed.findings);
    const body = element('div', 'editor-body');
    const reportPanel = element('div', 'scroll editor-report');
    reportPanel.tabIndex = 0;
    reportPanel.setAttribute('role', 'region');
    ed.reportPanel = reportPanel;
    ed.report = element('pre', 'text report live');
    ed.report.lang = 'ja';
    reportPanel.append(ed.report);
    body.append(makeForm(ed), reportPanel);
    section.append(tools, ed.never, ed.notice, ed.refusedBox, findingsBox, body);
    ed.mark = element('span', 'unsaved-mark');
    label(ed);
    ed.mark.hidden = true;
    unit.article.querySelector('.heading h2').after(ed.mark);
    unit.article.append(section);
    section.hidden = true;
    editors.push(ed);
    unit.editor = ed;
    const kept = readKept(key);
    if (kept) restore(ed, kept);
    else update(ed, false);
    return ed;
  }

  // The words of an editor's controls, in the page's language.
  function label(ed) {
    const name = ed.unit.name;
    ed.section.setAttribute('aria-label', tr('Editor of {name}', { name }));
    ed.save.textContent = tr('Save unit');
    ed.undo.textContent = tr('Undo');
    ed.redo.textContent = tr('Redo');
    ed.discard.textContent = tr('Discard changes');
    ed.copy.textContent = tr('Copy as a new unit');
    ed.never.textContent = tr('The file you opened is never changed: the browser ' +
      'cannot write to it. "Save unit" downloads the unit as a new file, byte for byte what ' +
      'qmview --write writes for it; replace the old file with it yourself. Changes are kept ' +
      'in this browser until you discard them.');
    ed.refusedTitle.textContent = tr('Cannot be saved: the file cannot hold these ' +
      'members as they are.');
    ed.reportPanel.setAttribute('aria-label', tr('Live report of {name}', { name }));
    ed.mark.textContent = tr('unsaved changes');
  }

  function restore(ed, kept) {
    for (const [id, value] of kept.changes) {
      const target = ed.inputs.get(id);
      if (!target || typeof value !== 'string') continue;
      target.input.value = value;
      if (value !== ed.original[id]) ed.changes.set(id, value);
    }
    ed.history.push(new Map(ed.changes));
    ed.at = 1;
    if (kept.saved) {
      ed.savedState = new Map(ed.changes);
      ed.everSaved = true;
    }
    update(ed, false);
    tell(ed, () => [tr('Changes kept from an earlier visit are restored.'), ' ',
      button(tr('Discard them'), () => discard(ed))]);
    open(ed, true);
  }

  function open(ed, show) {
    ed.section.hidden = !show;
    ed.toggle.setAttribute('aria-expanded', String(show));
    labelToggle(ed.toggle, ed.unit);
    if (show) update(ed, false);
  }

  function labelToggle(toggle, unit) {
    const shown = unit.editor && !unit.editor.section.hidden;
    toggle.textContent = shown ? tr('Close editor') : tr('Edit');
    toggle.setAttribute('aria-label', tr(shown ? 'Close the editor of {name}' : 'Edit {name}',
      { name: unit.name }));
  }

  const kept = keptNames();
  const toggles = [];
  page.onUnitShown((unit) => {
    if (!layout) layout = page.core().editorLayout();
    const toggle = button('', () => {
      // A unit the core failed on has no bytes left to edit.
      if (!unit.editor && (!unit.bytes || unit.failed || !page.core())) return;
      const made = !unit.editor;
      const ed = unit.editor || makeEditor(unit, toggle);
      if (!ed) {
        toggle.disabled = true;
        return;
      }
      // A new editor opens (with changes kept, it is open already).
      open(ed, made || ed.section.hidden);
      if (!ed.section.hidden) ed.inputs.values().next().value.input.focus();
    }, 'edit');
    toggle.setAttribute('aria-expanded', 'false');
    toggles.push([toggle, unit]);
    labelToggle(toggle, unit);
    unit.article.querySelector('.views').append(toggle);
    // A unit with changes kept, or one just made, opens with its editor.
    if (kept.has(unit.name) || pendingNew.has(unit.name)) {
      const isNew = pendingNew.has(unit.name);
      const ed = makeEditor(unit, toggle);
      if (ed) {
        if (isNew || !ed.section.hidden) {
          open(ed, true);
          if (isNew) {
            unit.article.scrollIntoView();
            ed.inputs.values().next().value.input.focus();
          }
        }
      }
    }
  });

  // Levels redraw the live reports too, unmarked.
  document.getElementById('levels').addEventListener('input', () => {
    for (const ed of editors) if (!ed.section.hidden && ed.unit.article.isConnected) update(ed, false);
  });

  // Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) in an editor are its undo and redo.
  document.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const key = event.key.toLowerCase();
    if (key !== 'z' && key !== 'y') return;
    const section = event.target.closest && event.target.closest('section.editor');
    const ed = section && editors.find((e) => e.section === section);
    if (!ed) return;
    event.preventDefault();
    if (key === 'y' || event.shiftKey) redo(ed);
    else undo(ed);
  });

  window.addEventListener('beforeunload', (event) => {
    if (!editors.some((ed) => ed.unit.article.isConnected && dirty(ed))) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // A new unit from a blank record, beside the file controls.
  const blank = button('', () => {
    const core = page.core();
    if (!core) return;
    let name;
    const taken = new Set(page.names());
    do name = 'new-unit-' + nextNew++ + '.dat'; while (taken.has(name));
    newUnit(core.blankUnit(), name);
  }, 'new-unit');
  function labelBlank() {
    blank.textContent = tr('New unit');
    blank.title = tr('A blank unit: every number 0, every text empty');
  }
  labelBlank();
  document.querySelector('.controls .open').append(blank);

  // Another language: the words of every editor and its button, its
  // notice, and the state, findings and refusals of those open.
  qmviewLanguage.onChange(() => {
    labelBlank();
    for (const [toggle, unit] of toggles) labelToggle(toggle, unit);
    for (const ed of editors) {
      label(ed);
      if (!ed.section.hidden && ed.unit.article.isConnected) update(ed, false);
      if (ed.noticeWords) tell(ed, ed.noticeWords);
    }
  });
})();
