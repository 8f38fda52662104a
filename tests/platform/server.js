#!/usr/bin/env node
'use strict';
// Local stand-in for the platform: a GraphQL endpoint at /graphql and static content files.
//
//   node server.js --port N [--static DIR] [--operations FILE]
//
// Listens on 127.0.0.1 only; with port 0 the system picks one. Prints "listening on URL" once ready.
// Replies to /graphql carry "code": "0" when the operation had no errors, else the first error's
// code (a resolver error's `code` property) or "1".

const fs = require('fs');
const http = require('http');
const path = require('path');
const { buildSchema, GraphQLError } = require('graphql');
const { createHandler } = require('graphql-http');

function parseArgs(argv) {
  const opts = { port: null, staticDir: null, operations: path.join(__dirname, 'operations', 'base.js') };
  for (let i = 0; i < argv.length; i++) {
    const value = argv[i + 1];
    switch (argv[i]) {
      case '--port': opts.port = Number(value); i++; break;
      case '--static': opts.staticDir = path.resolve(value); i++; break;
      case '--operations': opts.operations = path.resolve(value); i++; break;
      default: throw new Error(`unknown argument ${argv[i]}`);
    }
  }
  if (!Number.isInteger(opts.port) || opts.port < 0 || opts.port > 65535) {
    throw new Error('--port N is required (0 picks a free port)');
  }
  return opts;
}

const CONTENT_TYPES = {
  '.json': 'application/json; charset=utf-8',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg',
  '.txt': 'text/plain; charset=utf-8',
  '.html': 'text/html; charset=utf-8',
  '.mp3': 'audio/mpeg',
  '.ab': 'application/octet-stream',
};

// The file under root that a URL path names, or null when it names none (or lies outside root).
function staticFile(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  try {
    return fs.statSync(file).isFile() ? file : null;
  } catch {
    return null;
  }
}

function serveStatic(root, req, res, urlPath) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { allow: 'GET, HEAD' }).end();
    return;
  }
  const file = root && staticFile(root, urlPath);
  if (!file) {
    res.writeHead(404, { 'content-type': 'text/plain; charset=utf-8' }).end('not found');
    return;
  }
  const body = fs.readFileSync(file);
  res.writeHead(200, {
    'content-type': CONTENT_TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
    'content-length': body.length,
  });
  res.end(req.method === 'HEAD' ? undefined : body);
}

// Adds the platform's "code" member in front of a standard GraphQL reply.
function withCode(text) {
  let reply;
  try {
    reply = JSON.parse(text);
  } catch {
    return text;
  }
  const errors = Array.isArray(reply.errors) ? reply.errors : [];
  const code = errors.length === 0 ? '0' : String((errors[0].extensions && errors[0].extensions.code) || '1');
  return JSON.stringify({ code, ...reply });
}

function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
    req.on('error', reject);
  });
}

function graphqlHandler(operations) {
  const handle = createHandler({
    schema: buildSchema(operations.schema),
    rootValue: operations.rootValue,
    context: (req) => ({ headers: { ...req.raw.headers } }),
    formatError: (err) => {
      const original = err.originalError;
      if (original && original.code !== undefined && err instanceof GraphQLError) {
        return new GraphQLError(err.message, { nodes: err.nodes, path: err.path, extensions: { code: String(original.code) } });
      }
      return err;
    },
  });
  return async (req, res) => {
    const body = await readBody(req);
    const [text, init] = await handle({
      method: req.method,
      url: req.url,
      headers: { get: (name) => req.headers[name.toLowerCase()] ?? null },
      body,
      raw: req,
      context: null,
    });
    const out = text == null ? text : withCode(text);
    res.writeHead(init.status, init.statusText, init.headers || {});
    res.end(out);
  };
}

function main() {
  const opts = parseArgs(process.argv.slice(2));
  const graphql = graphqlHandler(require(opts.operations));
  const server = http.createServer((req, res) => {
    const urlPath = req.url.split('?')[0];
    const done = urlPath === '/graphql' ? graphql(req, res) : Promise.resolve(serveStatic(opts.staticDir, req, res, urlPath));
    done.catch((err) => {
      if (!res.headersSent) res.writeHead(500, { 'content-type': 'text/plain; charset=utf-8' });
      res.end(String(err && err.message));
    });
  });
  server.sendDate = false;  // same replies for the same requests
  server.listen(opts.port, '127.0.0.1', () => {
    process.stdout.write(`listening on http://127.0.0.1:${server.address().port}\n`);
  });
  const stop = () => server.close(() => process.exit(0));
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

main();
