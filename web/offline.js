// The page's service worker (service-worker.js): after one visit it starts
// without the network. Browsers give service workers only to a secure
// context (https, or localhost): elsewhere the page needs the network.

export function keepForOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('service-worker.js')
    .catch((error) => console.warn('cantoplex: the page will not start without the network:', error));
}
