// Runs in every document a page commits, before the page's own scripts: takes the WebRTC
// interfaces out of that window and out of every window the page can reach from it. A new frame
// or popup starts with an empty document the engine runs no script in, and a page can read it
// at once, so whatever can make or hand out one guards it first: the DOM's insertion calls, the
// parser (the observer runs before its next script), the load event of an empty document
// arriving in a frame, window.open and the frame elements' content members.
// Out of reach: page code that runs inside the call that adds a frame with an address (a script
// added with it, a custom element's or mutation listener's callback), and an object element's
// frame made at layout, read by index before the next sweep. The engine keeps those off UDP.
(function () {
  'use strict';
  // Guarding a new window runs after the page's scripts, which may have replaced any built-in
  // of this window: all that is used is taken now.
  const apply = Reflect.apply;
  const test = RegExp.prototype.test;
  const ownNames = Object.getOwnPropertyNames;
  const describe = Object.getOwnPropertyDescriptor;
  const define = Object.defineProperty;
  const setPrototypeOf = Object.setPrototypeOf;
  const hasOwn = Object.prototype.hasOwnProperty;
  const lengthOf = describe(window, 'length').get;
  const documentOf = describe(window, 'document').get;
  const viewOf = describe(Document.prototype, 'defaultView').get;
  const nodeTypeOf = describe(Node.prototype, 'nodeType').get;
  const ownerDocumentOf = describe(Node.prototype, 'ownerDocument').get;
  const startOf = describe(AbstractRange.prototype, 'startContainer').get;
  const listen = EventTarget.prototype.addEventListener;
  const Observer = MutationObserver;
  const observe = Observer.prototype.observe;
  const documentNode = Node.DOCUMENT_NODE;
  const peerConnectionName = /^(webkit)?RTC/;
  // Shared with the copies in other documents, so a window is guarded once.
  const guardedMark = Symbol.for('vo.noPeerConnections');

  // Calls after which a new frame can exist; their setters count too.
  const insertions = [
    ['Node', ['appendChild', 'insertBefore', 'replaceChild']],
    ['Element', ['append', 'prepend', 'replaceChildren', 'before', 'after', 'replaceWith',
                 'insertAdjacentElement', 'insertAdjacentHTML', 'innerHTML', 'outerHTML']],
    ['CharacterData', ['before', 'after', 'replaceWith']],
    ['DocumentType', ['before', 'after', 'replaceWith']],
    ['DocumentFragment', ['append', 'prepend', 'replaceChildren']],
    ['ShadowRoot', ['innerHTML']],
    ['Document', ['append', 'prepend', 'replaceChildren', 'write', 'writeln', 'execCommand', 'body']],
    ['Range', ['insertNode', 'surroundContents']],
  ];
  // Members that hand out a frame's window: the only way to one in a shadow tree, which the
  // window's frame count and index leave out, or to an object element's, which may be made
  // after the call that added the element.
  const openings = [
    ['HTMLIFrameElement', ['contentWindow', 'contentDocument']],
    ['HTMLFrameElement', ['contentWindow', 'contentDocument']],
    ['HTMLObjectElement', ['contentWindow', 'contentDocument']],
  ];

  // A window, or the window of a document.
  function windowOf(content) {
    try {
      return apply(viewOf, content, []);
    } catch (e) {
      return content;
    }
  }

  // The window whose document a node, document or range belongs to.
  function windowAround(target) {
    try {
      const isDocument = apply(nodeTypeOf, target, []) === documentNode;
      return apply(viewOf, isDocument ? target : apply(ownerDocumentOf, target, []), []);
    } catch (e) {
      try {
        return apply(viewOf, apply(ownerDocumentOf, apply(startOf, target, []), []), []);
      } catch (e) {
        return null;
      }
    }
  }

  // This window and every one below it by index, across origins: frames of another origin are
  // still counted and indexed, and their own frames may be of this one.
  function walk(win) {
    if (!win) return;
    guard(win);
    let count;
    try {
      count = apply(lengthOf, win, []);
    } catch (e) {
      count = win.length;
    }
    for (let i = 0; i < count; ++i) walk(win[i]);
  }

  // A failing sweep must not break the page's call.
  function walkSafely(win) {
    try {
      walk(win);
    } catch (e) {}
  }

  function replace(owner, name, wrap) {
    const d = owner && describe(owner, name);
    if (!d) return;
    setPrototypeOf(d, null);
    if (typeof d.value === 'function') d.value = wrap(d.value, name, false);
    if (typeof d.set === 'function') d.set = wrap(d.set, name, false);
    if (typeof d.get === 'function') d.get = wrap(d.get, name, true);
    define(owner, name, d);
  }

  const thenSweep = (run, name, isGetter) => isGetter ? run : ({
    [name]() {
      try {
        return apply(run, this, arguments);
      } finally {
        walkSafely(windowAround(this));
      }
    },
  })[name];

  const thenGuard = (run, name) => ({
    [name]() {
      const content = apply(run, this, arguments);
      walkSafely(windowOf(content));
      return content;
    },
  })[name];

  function guard(win) {
    let doc;
    try {
      doc = apply(documentOf, win, []);
      if (!doc || apply(hasOwn, win, [guardedMark])) return;
    } catch (e) {
      return;  // another origin: its own documents run this script themselves
    }
    define(win, guardedMark, {__proto__: null, value: true});
    const names = ownNames(win);
    for (let i = 0; i < names.length; ++i) {
      if (apply(test, peerConnectionName, [names[i]])) delete win[names[i]];
    }

    for (let i = 0; i < insertions.length; ++i) {
      const type = win[insertions[i][0]];
      const members = insertions[i][1];
      for (let j = 0; j < members.length; ++j) replace(type && type.prototype, members[j], thenSweep);
    }
    for (let i = 0; i < openings.length; ++i) {
      const type = win[openings[i][0]];
      const members = openings[i][1];
      for (let j = 0; j < members.length; ++j) replace(type && type.prototype, members[j], thenGuard);
    }
    replace(win, 'open', thenGuard);

    const sweep = () => walkSafely(win);
    apply(observe, new Observer(sweep), [doc, {__proto__: null, childList: true, subtree: true}]);
    // An empty document's load event comes within the call that brought it, to the frame's
    // element and its document but not the window.
    apply(listen, doc, ['load', sweep, true]);
  }

  walk(window);
})();
