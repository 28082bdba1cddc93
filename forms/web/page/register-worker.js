'use strict';
// The installed app's page: its service worker keeps the app's files for use
// without a network (service-worker.js.in).
if ('serviceWorker' in navigator) navigator.serviceWorker.register('service-worker.js').catch(() => {});
