// A static web server on 127.0.0.1 for the app's tests and benchmark: serves
// a folder, as any static server would, with the content types the app's
// files need; stops with every connection closed.
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize} from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// A page's text with `scripts` (functions) run first, ahead of its own
// policy and scripts.
export const withFirstScripts = (html, scripts) =>
  html.replace(/<head>/i, (head) => head + scripts.map((script) => `<script>(${script})();</script>`).join(''));

// On `port`, or on a free one. Each page it serves begins with `firstScript`,
// where one is given: a function that runs before the page's own scripts.
export async function serve(folder, port = 0, {firstScript} = {}) {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    const file = join(folder, normalize(path.endsWith('/') ? path + 'index.html' : path));
    try {
      let body = await readFile(file);
      if (firstScript && extname(file) === '.html') {
        body = withFirstScripts(body.toString('utf8'), [firstScript]);
      }
      response.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache'});
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    stop: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}
