#!/usr/bin/env node
'use strict';
// Local stand-in for the platform: a GraphQL endpoint at /graphql and static content files.
//
//   node server.js --port N [--static DIR] [--fixture FILE] [--log FILE] [--operations FILE]
//                  [--store FILE [--store-state FILE]]
//
// --store FILE answers the operations from the sample store (operations/sample-store.js) with that
// catalogue, keeping each signed-in user's balance, cart, orders, comments and wish list while it runs
// (and across runs in the --store-state file); fixture entries still win over it.
// Listens on 127.0.0.1 only; with port 0 the system picks one. Prints "listening on URL" once ready.
// Any query string after /graphql is ignored (tests tell endpoints apart by it, see --log).
//
// Replies: {"code": "0", "data": {...}} when the operation had no errors, else
// {"code": C, "errors": [...]} with C the first error's code (a fixture entry's "code") or "1".
//
// Fixture (--fixture FILE, JSON): {"operations": {FIELD: ENTRY or [ENTRY, ...]}}. For each root field
// of a request the first entry whose "when" matches and whose "times" is not used up is picked:
//   "when":    {variable: value, ...}  the request's variables must hold these values (as sent)
//   "times":   N                       the entry serves N requests, then is passed over
//   "delayMs": N                       the whole reply waits N ms (a client time-out)
//   "status":  S, "body": B            the whole reply is HTTP status S with body B (text or JSON)
//              or "bodyBase64": B64   ... with these bytes as the body (not UTF-8, say)
//              and "repeat": N        ... the body sent N times in a row (a huge reply)
//   "headers": {name: value}           more headers of that reply (a redirect's Location)
//   "error":   MESSAGE, "code": C      the field fails: a refusal with errors[0].message = MESSAGE
//   "data":    VALUE                   the field's value
// A field without an entry resolves to null (ping, echo, requestHeaders and fail answer by themselves).
//
// Log (--log FILE): one JSON line per request, written before the reply: {"method", "path", "query",
// "headers": [[name, value], ...] in the order received, "body": the parsed JSON body or its text}.

const fs = require('fs');
const http = require('http');
const path = require('path');
const { buildSchema, parse, GraphQLError } = require('graphql');
const { createHandler } = require('graphql-http');

function parseArgs(argv) {
  const opts = {
    port: null,
    staticDir: null,
    fixture: null,
    log: null,
    operations: path.join(__dirname, 'operations', 'platform.js'),
    store: null,
    storeState: null,
  };
  for (let i = 0; i < argv.length; i++) {
    const value = argv[i + 1];
    switch (argv[i]) {
      case '--port': opts.port = Number(value); i++; break;
      case '--static': opts.staticDir = path.resolve(value); i++; break;
      case '--fixture': opts.fixture = path.resolve(value); i++; break;
      case '--log': opts.log = path.resolve(value); i++; break;
      case '--operations': opts.operations = path.resolve(value); i++; break;
      case '--store': opts.store = path.resolve(value); i++; break;
      case '--store-state': opts.storeState = path.resolve(value); i++; break;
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

// The platform's reply shape around a standard GraphQL reply.
function withCode(text) {
  let reply;
  try {
    reply = JSON.parse(text);
  } catch {
    return text;
  }
  const errors = Array.isArray(reply.errors) ? reply.errors : [];
  if (errors.length === 0) return JSON.stringify({ code: '0', data: reply.data });
  const code = String((errors[0].extensions && errors[0].extensions.code) || '1');
  return JSON.stringify({ code, errors });
}

function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
    req.on('error', reject);
  });
}

function sameValue(a, b) {
  return JSON.stringify(a) === JSON.stringify(b);
}

class Fixture {
  constructor(file) {
    const doc = file ? JSON.parse(fs.readFileSync(file, 'utf8')) : {};
    this.entries = {};
    for (const [field, value] of Object.entries(doc.operations || {})) {
      this.entries[field] = (Array.isArray(value) ? value : [value]).map((e) => ({ ...e, used: 0 }));
    }
  }

  // The entry for a field given the request's variables, marked used; null when none fits.
  pick(field, variables) {
    for (const entry of this.entries[field] || []) {
      if (entry.times !== undefined && entry.used >= entry.times) continue;
      const when = entry.when || {};
      if (!Object.keys(when).every((k) => sameValue(variables[k], when[k]))) continue;
      entry.used++;
      return entry;
    }
    return null;
  }
}

// The root field names of the operation a request runs (none when the document does not parse).
function rootFields(request) {
  let doc;
  try {
    doc = parse(String(request.query || ''));
  } catch {
    return [];
  }
  const ops = doc.definitions.filter((d) => d.kind === 'OperationDefinition');
  const op = ops.find((o) => o.name && o.name.value === request.operationName) || ops[0];
  if (!op) return [];
  return op.selectionSet.selections.filter((s) => s.kind === 'Field').map((s) => s.name.value);
}

function rootValueFor(schema, builtIn) {
  const root = {};
  for (const type of [schema.getQueryType(), schema.getMutationType()]) {
    if (!type) continue;
    for (const field of Object.keys(type.getFields())) {
      root[field] = (args, context) => {
        const entry = context.picked[field];
        if (!entry) return builtIn[field] ? builtIn[field](args, context) : null;
        if (entry.error !== undefined) {
          const error = new Error(String(entry.error));
          error.code = entry.code !== undefined ? entry.code : '1';
          throw error;
        }
        return entry.data === undefined ? null : entry.data;
      };
    }
  }
  return root;
}

function graphqlHandler(operations, fixture, log) {
  const schema = buildSchema(operations.schema);
  const handle = createHandler({
    schema,
    rootValue: rootValueFor(schema, operations.builtIn || {}),
    context: (req) => ({ headers: { ...req.raw.headers }, picked: req.raw.picked || {} }),
    formatError: (err) => {
      const original = err.originalError;
      if (original && original.code !== undefined && err instanceof GraphQLError) {
        return new GraphQLError(err.message, { nodes: err.nodes, path: err.path, extensions: { code: String(original.code) } });
      }
      return err;
    },
  });
  return async (req, res, query) => {
    const body = await readBody(req);
    let request = null;
    try {
      request = JSON.parse(body);
    } catch {
      request = null;
    }
    if (log) {
      const pairs = [];
      for (let i = 0; i < req.rawHeaders.length; i += 2) pairs.push([req.rawHeaders[i], req.rawHeaders[i + 1]]);
      const line = { method: req.method, path: req.url.split('?')[0], query, headers: pairs, body: request === null ? body : request };
      fs.appendFileSync(log, JSON.stringify(line) + '\n');
    }

    req.picked = {};
    const variables = (request && typeof request.variables === 'object' && request.variables) || {};
    for (const field of request ? rootFields(request) : []) {
      const entry = fixture.pick(field, variables);
      if (entry) req.picked[field] = entry;
    }
    const entries = Object.values(req.picked);
    const delay = Math.max(0, ...entries.map((e) => Number(e.delayMs) || 0));
    if (delay > 0) await new Promise((resolve) => setTimeout(resolve, delay));
    if (res.destroyed) return;
    const failing = entries.find((e) => e.status !== undefined);
    if (failing) {
      const out = failing.bodyBase64 !== undefined ? Buffer.from(failing.bodyBase64, 'base64')
        : failing.body === undefined ? '' : typeof failing.body === 'string' ? failing.body : JSON.stringify(failing.body);
      res.writeHead(Number(failing.status), { 'content-type': 'application/json; charset=utf-8', ...(failing.headers || {}) });
      for (let i = 1; i < (Number(failing.repeat) || 1) && !res.destroyed; i++) {
        if (!res.write(out)) await new Promise((resolve) => res.once('drain', resolve));
      }
      res.end(out);
      return;
    }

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
  let operations = require(opts.operations);
  if (opts.store) {
    const { createSampleStore } = require('./operations/sample-store.js');
    operations = { schema: operations.schema, builtIn: { ...operations.builtIn, ...createSampleStore(opts.store, opts.storeState) } };
  }
  const graphql = graphqlHandler(operations, new Fixture(opts.fixture), opts.log);
  const server = http.createServer((req, res) => {
    const [urlPath, query = ''] = req.url.split(/\?(.*)/s);
    const done = urlPath === '/graphql' ? graphql(req, res, query) : Promise.resolve(serveStatic(opts.staticDir, req, res, urlPath));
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
