// Every suite of the page's tests in one browser, the one TAJNOVEC_BROWSER
// names: a browser starts once for them all.
import './window.test.mjs';
import './start.test.mjs';
import './privacy.test.mjs';
import './codepage.test.mjs';
import './forms.test.mjs';
import './phone.test.mjs';
import './app.test.mjs';
