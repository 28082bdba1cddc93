// Where the page's script could not run at all (an engine older than the
// language it is written in), the notice stays for this one to show: where
// it ran, it took the notice away. Written for any engine that runs scripts.
(function () {
  var notice = document.getElementById('unsupported');
  if (notice) notice.removeAttribute('hidden');
})();
