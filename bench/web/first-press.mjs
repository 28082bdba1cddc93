// What the page benchmarks share: a first press made as soon as the page can
// answer it, timed from the start of the navigation.

// Runs in the page before its own scripts: as soon as the button is there, a
// first press with "Zašifrovat" ticked; the time its answer shows is kept.
function pressAsSoonAsPossible() {
  const press = () => {
    const button = document.getElementById('Button1');
    const result = document.getElementById('Edit2');
    if (!button || !result || button.closest('[hidden]')) return false;
    document.getElementById('CheckBox1').checked = true;
    const before = result.value;
    button.click();
    if (result.value === before) return false;  // the page's script is not there yet
    window.answeredAt = performance.now();
    return true;
  };
  const observer = new MutationObserver(() => { if (press()) observer.disconnect(); });
  observer.observe(document, {childList: true, subtree: true, attributes: true});
  document.addEventListener('DOMContentLoaded', () => { if (press()) observer.disconnect(); });
}

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// Opens `url` in a new tab of `context` and returns the tab once the first
// press was answered (window.answeredAt, in ms from the start of the
// navigation).
export async function openAndPress(context, url) {
  const page = await context.newPage();
  await page.evaluateOnNewDocument(pressAsSoonAsPossible);
  await page.goto(url);
  await page.waitForFunction(() => window.answeredAt !== undefined, {timeout: 30_000});
  return page;
}

export async function timeFirstPress(context, url) {
  const page = await openAndPress(context, url);
  const answered = await page.evaluate(() => window.answeredAt);
  await page.close();
  return answered;
}
