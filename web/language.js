// The page's own words in the reader's language: the first language of
// navigator.languages that has a catalog, English else, or the one the
// reader last chose with the language control (kept in localStorage).
// The words are those of po/<language>.po, compiled with msgfmt at build
// time (the page's messages alone) and written in below as the bytes of
// the .mo file, so that no word has a second copy. An element marked
// data-tr holds its English words, plain text or <code> pieces, which are
// the message to look up; the core's text (reports, status lines,
// findings) is left as it is: the core says its own words in the page's
// language from the catalog it carries (page.js tells it the language).
// The page's scripts take the words they make from tr and trN here, and
// redraw them through onChange. This script runs before the core's long
// module, so that the words are in the reader's language as soon as a
// script can make them so.
'use strict';
const qmviewLanguage = (() => {
  // {language: "hex digits of the compiled catalog"}, written in by the
  // page's assembly.
  const compiled = {/*@CATALOGS@*/};
  const storageKey = 'qmview-language';
  const catalogs = new Map([['en', new Map()]]);
  for (const [language, hex] of Object.entries(compiled)) catalogs.set(language, readCatalog(hex));

  // Each message of a catalog in msgfmt's form, by its msgid (a message
  // with a plural by its singular, taking the first form).
  function readCatalog(hex) {
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; i++) bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
    const view = new DataView(bytes.buffer);
    const little = view.getUint32(0, true) === 0x950412de;
    const word = (at) => view.getUint32(at, little);
    const decoder = new TextDecoder();
    const text = (table, i) => {
      const at = table + 8 * i;
      return decoder.decode(bytes.subarray(word(at + 4), word(at + 4) + word(at))).split('\0')[0];
    };
    const messages = new Map();
    for (let i = 0; i < word(8); i++) {
      const id = text(word(12), i);
      if (id !== '') messages.set(id, text(word(16), i));
    }
    return messages;
  }

  function stored() {
    try {
      return localStorage.getItem(storageKey);
    } catch {
      return null;  // a browser that keeps nothing for file:// pages
    }
  }

  function preferred() {
    const chosen = stored();
    if (catalogs.has(chosen)) return chosen;
    for (const tag of navigator.languages || [navigator.language]) {
      const language = String(tag).toLowerCase().split('-')[0];
      if (catalogs.has(language)) return language;
    }
    return 'en';
  }

  let current = preferred();

  // The words of msgid in the page's language, each {name} in them
  // replaced by values[name]: the words may put them in another order.
  function tr(msgid, values) {
    return fill(catalogs.get(current).get(msgid) || msgid, values);
  }

  // The same for a count n (as {n}): the singular or the plural in
  // English; a catalog holds one form, as the languages it has so far do.
  function trN(singular, plural, n, values) {
    const words = catalogs.get(current).get(singular) || (n === 1 ? singular : plural);
    return fill(words, { n, ...values });
  }

  function fill(words, values) {
    if (!values) return words;
    return words.replace(/\{(\w+)\}/g, (whole, name) => (name in values ? String(values[name]) : whole));
  }

  const listeners = [];
  function onChange(listener) {
    listeners.push(listener);
  }

  // Plain text and <code> pieces, as nodes: the words are never markup.
  function setWords(element, words) {
    element.replaceChildren(...words.split(/(<code>.*?<\/code>)/).filter(Boolean).map((part) => {
      const code = /^<code>(.*)<\/code>$/.exec(part);
      if (!code) return document.createTextNode(part);
      const node = document.createElement('code');
      node.textContent = code[1];
      return node;
    }));
  }

  function apply() {
    document.documentElement.lang = current;
    for (const element of document.querySelectorAll('[data-tr]')) {
      if (!element.dataset.msgid) {
        element.dataset.msgid = element.innerHTML.replace(/\s+/g, ' ').trim();
      }
      setWords(element, tr(element.dataset.msgid));
    }
    for (const element of document.querySelectorAll('[data-tr-label]')) {
      if (!element.dataset.msgidLabel) element.dataset.msgidLabel = element.getAttribute('aria-label');
      element.setAttribute('aria-label', tr(element.dataset.msgidLabel));
    }
  }

  function choose(language) {
    if (!catalogs.has(language)) return;
    current = language;
    try {
      localStorage.setItem(storageKey, language);
    } catch {
      // Not kept: the page still switches.
    }
    apply();
    for (const listener of listeners) listener();
  }

  // An option a catalog, each named in its own language.
  const control = document.getElementById('language');
  if (control) {
    for (const language of catalogs.keys()) {
      const option = document.createElement('option');
      option.value = language;
      option.textContent = new Intl.DisplayNames([language], { type: 'language' }).of(language);
      control.append(option);
    }
    control.value = current;
    control.addEventListener('change', () => choose(control.value));
  }
  apply();
  return { tr, trN, onChange, choose, get current() { return current; } };
})();
