// Runs in a world of its own in every document, out of the page's reach: as a link is activated
// (a tap, a key), tells the view the link's address as the page wrote it, with the address the
// engine will navigate to. The engine hands addresses over as QUrl, which misreads some
// ("tel://4001111111" as the IPv4 host 238.124.28.71). Told through the console, which reaches the
// view before the navigation the click starts; the marker, unknown to the page, keeps its own
// messages from passing for these. Every code unit beyond ASCII goes as an escape: Qt's JSON
// reader drops a U+FEFF that starts a string it decodes, and the address must arrive whole.
//
// A page's own click handlers may point the link elsewhere (or give it an address) before the
// engine follows it, so the address is told again after the handlers of each node the click
// passes: a listener added to each as the click sets out runs after the page's listeners there.
// The last told before the navigation is the one it takes, wherever the page stops the click
// going further. Those a click never reached go once it is over, as the next one sets out (a
// click the page's handler starts inside another's is not over).
(function (marker) {
  'use strict';
  let after = [];  // [node, listener, click]
  function asAscii(text) {
    return text.replace(/[\u0080-\uffff]/g, c => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0'));
  }
  function forgetOver() {
    after = after.filter(([node, listener, click]) => {
      const over = click.eventPhase === Event.NONE;
      if (over) node.removeEventListener('click', listener);
      return !over;
    });
  }
  addEventListener('click', function (event) {
    forgetOver();
    const path = event.composedPath();
    const link = path.find(node => node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement);
    if (!link) return;
    const tell = function () {
      if (link.hasAttribute('href')) console.log(marker + asAscii(JSON.stringify([link.getAttribute('href'), link.href])));
    };
    tell();
    for (const node of path) {
      const listener = function (heard) {
        if (heard === event) tell();
      };
      node.addEventListener('click', listener);
      after.push([node, listener, event]);
    }
  }, true);
})
