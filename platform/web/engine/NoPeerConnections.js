// Runs in every document a page commits, before the page's own scripts: takes the WebRTC
// interfaces out of that window and out of every window the page can reach from it. A new frame
// or popup starts with an empty document the engine runs no script in, and a page can read it
// at once, so whatever can make or hand out one guards it first: the DOM's insertion calls, the
// parser (the observer runs before its next script), the load event of an empty document
// arriving in a frame, window.open and the frame elements' content members. A frame with an
// address comes in held at about:blank, so that its window is guarded within the call that adds
// it, before page code that call runs (hold); HTML text holding a frame is parsed aside first,
// or written in pieces. Object and embed elements load nothing (forbidObjects).
// Out of reach: page code run by editing that adds or moves a frame (execCommand, or typing,
// pasting or dropping into an editable part: its input and mutation-event listeners, custom
// elements' callbacks), and a frame put in through a list's index (select[i] or options[i] set
// to an option holding one), read before the next sweep. The engine keeps those off UDP, not
// off a relay over TCP.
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
  const targetOf = describe(Event.prototype, 'target').get;
  const stopEvent = Event.prototype.stopImmediatePropagation;
  const Observer = MutationObserver;
  const observe = Observer.prototype.observe;
  const documentNode = Node.DOCUMENT_NODE;
  const elementNode = Node.ELEMENT_NODE;
  const fragmentNode = Node.DOCUMENT_FRAGMENT_NODE;
  const elementOf = describe(Document.prototype, 'documentElement').get;
  const makeElement = Document.prototype.createElementNS;
  const namespaceOf = describe(Element.prototype, 'namespaceURI').get;
  const localNameOf = describe(Element.prototype, 'localName').get;
  const attributeOf = Element.prototype.getAttribute;
  const hasAttribute = Element.prototype.hasAttribute;
  const setAttribute = Element.prototype.setAttribute;
  const removeAttribute = Element.prototype.removeAttribute;
  const selectInElement = Element.prototype.querySelectorAll;
  const selectInFragment = DocumentFragment.prototype.querySelectorAll;
  const append = Node.prototype.appendChild;
  const remove = Node.prototype.removeChild;
  const commonAncestorOf = describe(Range.prototype, 'commonAncestorContainer').get;
  const intersects = Range.prototype.intersectsNode;
  const write = Document.prototype.write;
  const parseInto = describe(Element.prototype, 'innerHTML').set;
  const childNodesOf = describe(Node.prototype, 'childNodes').get;
  const parentOf = describe(Node.prototype, 'parentNode').get;
  const hostOf = describe(ShadowRoot.prototype, 'host').get;
  const replaceChildren = Element.prototype.replaceChildren;
  const replaceRootChildren = DocumentFragment.prototype.replaceChildren;
  const replaceWith = Element.prototype.replaceWith;
  const adjacent = {__proto__: null, beforebegin: Element.prototype.before, afterbegin: Element.prototype.prepend,
                    beforeend: Element.prototype.append, afterend: Element.prototype.after};
  const lowerCase = String.prototype.toLowerCase;
  const includes = String.prototype.includes;
  const exec = RegExp.prototype.exec;
  const indexOf = String.prototype.indexOf;
  const slice = String.prototype.slice;
  const toText = String;
  const Tails = WeakMap;
  const tailOf = WeakMap.prototype.get;
  const setTail = WeakMap.prototype.set;
  const TrustedHtml = window.TrustedHTML;
  const trustedHtmlType = TrustedHtml && TrustedHtml.prototype;
  const prototypeOf = Object.getPrototypeOf;
  const xhtml = 'http://www.w3.org/1999/xhtml';
  // A frame tag's start, also where text written in pieces splits it.
  const frameTag = /<i?frame(?=[\s\/>]|$)/i;
  const peerConnectionName = /^(webkit)?RTC/;
  // Shared with the copies in other documents, so a window is guarded once.
  const guardedMark = Symbol.for('vo.noPeerConnections');
  // On a frame element whose address waits while it is added (hold).
  const heldMark = Symbol.for('vo.noPeerConnections.held');
  // The end of the text written to a document so far, where a frame tag may have begun or be
  // still open.
  const writtenTails = new Tails();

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
    ['HTMLTableElement', ['caption', 'tHead', 'tFoot']],
    ['HTMLSelectElement', ['add']],
    ['HTMLOptionsCollection', ['add']],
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

  // A frame element added with an address would start with an empty window that page code run
  // by the same call (a script added with it, a custom element's callbacks, a mutation-event
  // listener) could reach before the sweep after the call. Held at about:blank it arrives with
  // that window's load event, within the call, where the window is guarded (guard); the address
  // goes back after the call. Frames moved are made anew, so every frame element in what the
  // call adds counts, and those a range moves.
  function framesIn(node, found) {
    if (node === null || typeof node !== 'object') return;
    let type;
    try {
      type = apply(nodeTypeOf, node, []);
    } catch (e) {
      return;
    }
    let inside;
    if (type === elementNode) {
      found[found.length] = node;
      inside = apply(selectInElement, node, ['iframe, frame']);
    } else if (type === fragmentNode) {
      inside = apply(selectInFragment, node, ['iframe, frame']);
    } else {
      return;
    }
    for (let i = 0; i < inside.length; ++i) found[found.length] = inside[i];
  }

  function framesMoved(range, found) {
    try {
      const around = apply(commonAncestorOf, range, []);
      const inside = [];
      framesIn(around, inside);
      for (let i = 0; i < inside.length; ++i) {
        if (apply(intersects, range, [inside[i]])) found[found.length] = inside[i];
      }
    } catch (e) {}
  }

  function hold(target, args, name) {
    const found = [];
    for (let i = 0; i < args.length; ++i) framesIn(args[i], found);
    if (name === 'surroundContents') framesMoved(target, found);
    const held = [];
    for (let i = 0; i < found.length; ++i) {
      const frame = found[i];
      const name = apply(localNameOf, frame, []);
      if (apply(namespaceOf, frame, []) !== xhtml || (name !== 'iframe' && name !== 'frame')) continue;
      const src = apply(attributeOf, frame, ['src']);
      const srcdoc = apply(attributeOf, frame, ['srcdoc']);
      const blank = src === null || apply(test, /^\s*(about:blank\s*)?$/i, [src]);
      if (blank && srcdoc === null) continue;
      define(frame, heldMark, {__proto__: null, value: true, configurable: true});
      if (srcdoc !== null) apply(removeAttribute, frame, ['srcdoc']);
      if (!blank) apply(setAttribute, frame, ['src', 'about:blank']);
      held[held.length] = {__proto__: null, frame, src: blank ? null : src, srcdoc};
    }
    return held;
  }

  // Unless the page gave the frame an address of its own meanwhile.
  function release(held) {
    for (let i = 0; i < held.length; ++i) {
      const h = held[i];
      try {
        delete h.frame[heldMark];
        if (h.srcdoc !== null && !apply(hasAttribute, h.frame, ['srcdoc'])) apply(setAttribute, h.frame, ['srcdoc', h.srcdoc]);
        if (h.src !== null && apply(attributeOf, h.frame, ['src']) === 'about:blank') apply(setAttribute, h.frame, ['src', h.src]);
      } catch (e) {}
    }
  }

  // Text written to a document makes a frame when the parser reaches the end of its tag. Where
  // the text holds a frame tag, it goes to the parser in pieces, each ending at a ">", with a
  // sweep after each: the parser's output is the same, and no page code written after a frame
  // runs before that frame is guarded.
  function writeInPieces(run, doc, args, line) {
    let text = '';
    const texts = [];
    for (let i = 0; i < args.length; ++i) {
      texts[i] = htmlOf(args[i], false);
      if (typeof texts[i] !== 'symbol') text += toText(texts[i]);
    }
    let tail = '';
    try {
      tail = apply(tailOf, writtenTails, [doc]) || '';
    } catch (e) {}
    // A frame tag may still be open when the write ends (a ">" in a quoted value does not end
    // it): the text from the last one is kept a while, so the next writes go in pieces as well.
    const all = tail + text;
    let last = -1;
    for (let from = 0, m; (m = apply(exec, frameTag, [apply(slice, all, [from])]));) {
      last = from + m.index;
      from = last + 1;
    }
    try {
      const kept = last >= 0 && all.length - last <= 4096 ? apply(slice, all, [last]) : apply(slice, all, [-8]);
      apply(setTail, writtenTails, [doc, kept]);
    } catch (e) {}
    const found = apply(exec, frameTag, [all]);
    if (!found) return apply(run, doc, texts);
    let start = 0;
    let end = apply(indexOf, text, ['>', found.index > tail.length ? found.index - tail.length : 0]);
    while (end >= 0) {
      apply(write, doc, [apply(slice, text, [start, end + 1])]);
      walkSafely(windowAround(doc));
      start = end + 1;
      end = apply(indexOf, text, ['>', start]);
    }
    const rest = apply(slice, text, [start]) + (line ? '\n' : '');
    if (rest) apply(write, doc, [rest]);
  }

  // What a call takes as HTML text, converted once: a page's own conversion could answer
  // differently a second time.
  function htmlOf(arg, nullIsEmpty) {
    if (arg === null && nullIsEmpty) return '';
    const plain = typeof arg === 'string' || typeof arg === 'symbol' ||
        (trustedHtmlType && arg !== null && typeof arg === 'object' && prototypeOf(arg) === trustedHtmlType);
    return plain ? arg : toText(arg);
  }

  // An element of the kind HTML text would be parsed in, out of the document; none that a page
  // defines.
  function standIn(context, doc) {
    const space = apply(namespaceOf, context, []);
    let name = apply(localNameOf, context, []);
    if (space === xhtml && apply(includes, name, ['-'])) name = 'div';
    return apply(makeElement, doc, [space, name]);
  }

  // HTML text that holds a frame tag is parsed first into a stand-in of the element it would be
  // parsed in, where it makes no frame, and what it made then goes in as nodes, held like any
  // (hold). Otherwise, and where the call would fail, the call itself does it.
  function addHtml(run, name, target, args) {
    let value;
    let context;
    let insert;
    let doc;
    try {
      doc = apply(ownerDocumentOf, target, []);
      if (name === 'insertAdjacentHTML') {
        args = [toText(args[0]), htmlOf(args[1], false)];
        value = args[1];
        const where = apply(lowerCase, args[0], []);
        insert = adjacent[where];
        const inside = where === 'afterbegin' || where === 'beforeend';
        context = inside ? target : apply(parentOf, target, []);
        if (context && apply(nodeTypeOf, context, []) !== elementNode) context = inside ? null : apply(makeElement, doc, [xhtml, 'body']);
        if (context && apply(namespaceOf, context, []) === xhtml && apply(localNameOf, context, []) === 'html')
          context = apply(makeElement, doc, [xhtml, 'body']);
      } else {
        args = [htmlOf(args[0], true)];
        value = args[0];
        if (apply(nodeTypeOf, target, []) === fragmentNode) {
          context = apply(hostOf, target, []);
          insert = replaceRootChildren;
        } else if (name === 'innerHTML') {
          const template = apply(namespaceOf, target, []) === xhtml && apply(localNameOf, target, []) === 'template';
          context = template ? null : target;
          insert = replaceChildren;
        } else {
          context = apply(parentOf, target, []);
          if (context && apply(nodeTypeOf, context, []) === fragmentNode) context = apply(makeElement, doc, [xhtml, 'body']);
          else if (context && apply(nodeTypeOf, context, []) !== elementNode) context = null;
          insert = replaceWith;
        }
      }
    } catch (e) {
      context = null;
    }
    if (!context || !insert || typeof value === 'symbol' || !apply(exec, frameTag, [toText(value)])) return apply(run, target, args);
    const stand = standIn(context, doc);
    apply(parseInto, stand, [value]);
    const made = apply(childNodesOf, stand, []);
    const nodes = [];
    for (let i = 0; i < made.length; ++i) nodes[i] = made[i];
    const held = hold(null, nodes, '');
    try {
      apply(insert, target, nodes);
    } finally {
      release(held);
    }
  }

  const thenSweep = (run, name, isGetter) => isGetter ? run : ({
    [name]() {
      const held = hold(this, arguments, name);
      try {
        if (name === 'write' || name === 'writeln') return writeInPieces(run, this, arguments, name === 'writeln');
        if (name === 'innerHTML' || name === 'outerHTML' || name === 'insertAdjacentHTML') return addHtml(run, name, this, arguments);
        return apply(run, this, arguments);
      } finally {
        release(held);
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
    forbidObjects(doc);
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
    // element and its document but not the window. That of a frame held at about:blank is ours.
    apply(listen, doc, ['load', function (event) {
      sweep();
      try {
        if (apply(hasOwn, apply(targetOf, event, []), [heldMark])) apply(stopEvent, event, []);
      } catch (e) {}
    }, true]);
  }

  // Object and embed elements make their frames when the engine lays them out or a script looks
  // anything up on them, neither of which can be watched: the document's own policy keeps them
  // from loading anything. A policy given by a meta element in a head holds once it is gone; a
  // document just made has no root element yet to hold one.
  function forbidObjects(doc) {
    try {
      const root = apply(elementOf, doc, []);
      const head = apply(makeElement, doc, [xhtml, 'head']);
      const meta = apply(makeElement, doc, [xhtml, 'meta']);
      apply(setAttribute, meta, ['http-equiv', 'Content-Security-Policy']);
      apply(setAttribute, meta, ['content', "object-src 'none'"]);
      apply(append, head, [meta]);
      const holder = root || apply(makeElement, doc, [xhtml, 'html']);
      if (!root) apply(append, doc, [holder]);
      apply(append, holder, [head]);
      apply(remove, holder, [head]);
      if (!root) apply(remove, doc, [holder]);
    } catch (e) {}
  }

  walk(window);
})();
