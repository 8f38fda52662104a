'use strict';
// The starting schema: enough to show the transport and the reply format.
// An operations module exports `schema` (SDL text) and `rootValue` (resolvers by field name); each
// resolver gets (args, context), where context.headers holds the request's headers (lower-case names).

const schema = `
  scalar JSON

  type Query {
    ping: String!
    echo(text: String!): String!
    requestHeaders: JSON
  }

  type Mutation {
    fail(message: String!, code: String): Boolean
  }
`;

const rootValue = {
  ping: () => 'pong',
  echo: ({ text }) => text,
  requestHeaders: (_args, context) => context.headers,
  fail: ({ message, code }) => {
    const error = new Error(message);
    if (code) error.code = code;
    throw error;
  },
};

module.exports = { schema, rootValue };
