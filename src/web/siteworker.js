'use strict';
// On the site (not in the single file opened from the disk), the page keeps
// itself for use with no network: serviceworker.js caches it on this first
// visit. A browser that refuses the worker still has the page as it is.
if ('serviceWorker' in navigator)
    addEventListener('load', () => navigator.serviceWorker.register('serviceworker.js').catch(() => {}));
