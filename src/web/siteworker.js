'use strict';
// On the site (not in the single file opened from the disk), the page keeps
// itself for use with no network: serviceworker.js caches it on this first
// visit. The worker is started a while after the page has loaded, so that
// its first caching does not compete with the page's start. A browser that
// refuses the worker still has the page as it is.
if ('serviceWorker' in navigator)
    addEventListener('load', () => setTimeout(() => navigator.serviceWorker.register('serviceworker.js').catch(() => {}), 2000));
