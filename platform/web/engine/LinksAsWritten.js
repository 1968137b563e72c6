// Runs in a world of its own in every document, out of the page's reach: as a link is activated
// (a tap, a key), tells the view the link's address as the page wrote it, with the address the
// engine will navigate to. The engine hands addresses over as QUrl, which misreads some
// ("tel://4001111111" as the IPv4 host 238.124.28.71). Told through the console, which reaches the
// view before the navigation the click starts; the marker, unknown to the page, keeps its own
// messages from passing for these.
(function (marker) {
  'use strict';
  addEventListener('click', function (event) {
    for (const node of event.composedPath()) {
      if ((node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement) && node.hasAttribute('href')) {
        console.log(marker + JSON.stringify([node.getAttribute('href'), node.href]));
        return;
      }
    }
  }, true);
})
