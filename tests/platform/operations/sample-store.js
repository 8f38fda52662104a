'use strict';
// The sample store: the platform schema (platform.js) answered from a catalogue file, with state per
// signed-in user kept while the server runs. Any e-mail with any password signs in (a new address
// makes a new user with the catalogue's starting balance); the bearer token of a request tells whose
// balance, cart, orders, comments and wish list an operation reads and changes. A purchase takes the
// cart entries' prices from the balance, refuses what the balance can't pay, and makes the games owned
// (cart entries in state 1 and orders).
//
// Catalogue (JSON): startingBalance; stores [{id, title, price, bundle, trial, brief, introduction,
// cover, screenshots, tags [{id, name}], author, stats}]; comments [{uuid, store_id, vote, comment,
// created_at, nickname}]; articles [{uuid, category, headline, text, published_at}]; home (the home
// page's sections); plans; paymentProviders. Paths starting with "/" are under the server's address.
// Bundles are served as games/<id>/official.ab and games/<id>/trial.ab (server --static).

const fs = require('fs');
const { schema, builtIn } = require('./platform.js');

const NOT_SIGNED = 'Not signed';

function refusal(message, code = '1') {
  const error = new Error(message);
  error.code = code;
  return error;
}

function uuidOf(prefix, n) {
  return `${prefix}-0000-4000-8000-${String(n).padStart(12, '0')}`;
}

function list(value) {
  if (value === undefined || value === null) return null;
  return Array.isArray(value) ? value : [value];
}

// With a state file the users, tokens and comments outlive the server: read at the start, written
// (to a temporary name, then renamed) after every operation that changes them.
function createSampleStore(catalogueFile, stateFile = null) {
  const catalogue = JSON.parse(fs.readFileSync(catalogueFile, 'utf8'));
  let saved = null;
  if (stateFile && fs.existsSync(stateFile)) saved = JSON.parse(fs.readFileSync(stateFile, 'utf8'));
  const users = new Map(saved ? saved.users : []);    // e-mail -> user
  const tokens = new Map(saved ? saved.tokens : []);  // access or refresh token -> e-mail
  const comments = saved ? saved.comments : (catalogue.comments || []).map((c) => ({ ...c }));
  let serial = saved ? saved.serial : 0;
  const next = () => ++serial;
  const save = () => {
    if (!stateFile) return;
    const text = JSON.stringify({ users: [...users], tokens: [...tokens], comments, serial });
    fs.writeFileSync(stateFile + '.tmp', text);
    fs.renameSync(stateFile + '.tmp', stateFile);
  };

  const baseOf = (context) => `http://${context.headers.host || '127.0.0.1'}`;
  const url = (context, path) => (path && path.startsWith('/') ? baseOf(context) + path : path);
  const storeById = (id) => (catalogue.stores || []).find((s) => s.id === Number(id));

  function person(nickname, uuid, context) {
    return { uuid, profile: { nickname: { value: nickname }, head: { value: url(context, '/static/avatar.png') } } };
  }

  // A store in the record shape of findStore.
  function storeRecord(s, context) {
    const own = comments.filter((c) => c.store_id === s.id);
    const stats = { like_count: 0, wishlist_count: 0, order1_count: 0, ...(s.stats || {}) };
    stats.comment_count = Math.max(stats.comment_count || 0, own.length);
    stats.vote1_count = Math.max(stats.vote1_count || 0, own.filter((c) => c.vote === 1).length);
    const info = { name: s.title, brief: s.brief, introduction: s.introduction, cover: s.cover,
      screenshots: s.screenshots || [], labels: (s.tags || []).map((t) => t.name), language: 'default' };
    return {
      id: s.id, uuid: uuidOf('5a5a5a5a', s.id), platform_key: 'korvanta', type: 1, release_type: 1, default_lang: 'en',
      support_platform: ['android'],
      game_pack: { official_app: { web: `games/${s.id}/official` }, ...(s.trial ? { trial_app: { web: `games/${s.id}/trial` } } : {}) },
      store_info: [{ id: s.id, uuid: uuidOf('1f1f1f1f', s.id), store_id: s.id, language: 'default', name: s.title,
        brief: s.brief, introduction: s.introduction, labels: info.labels, data: info }],
      store_price: [{ id: s.id, store_id: s.id, country: 'default', korvcent: s.price }],
      store_stats: stats,
      author: person(s.author, uuidOf('a0a0a0a0', s.id), context),
      tags: (s.tags || []).map((t) => ({ id: t.id, name: t.name, scope: 'store', category: 'genre' })),
      tag_bind: (s.tags || []).map((t) => ({ id: t.id, tag_id: t.id, bind_key: 'store', scope: 'store',
        scope_uuid: uuidOf('5a5a5a5a', s.id), tag: { id: t.id, name: t.name } })),
    };
  }

  function signIn(email) {
    const key = String(email).trim().toLowerCase();
    let user = users.get(key);
    if (!user) {
      const n = users.size + 1;
      user = { email: key, uuid: uuidOf('00000000', n), balance: Number(catalogue.startingBalance) || 0,
        nickname: key.split('@')[0] || 'Reader', avatar: null, country: 'TW', cart: [], orders: [], wishlist: [] };
      users.set(key, user);
    }
    const n = next();
    const token = `sample-token-${n}`, refresh = `sample-refresh-${n}`;
    tokens.set(token, key);
    tokens.set(refresh, key);
    return { user, token, refresh };
  }

  function userOf(context) {
    const auth = String(context.headers.authorization || '');
    const token = auth.startsWith('Bearer ') ? auth.slice(7) : '';
    const email = tokens.get(token);
    if (!email) throw refusal(NOT_SIGNED);
    return users.get(email);
  }

  function signInNode(email, context) {
    const { user, token, refresh } = signIn(email);
    return { uuid: user.uuid, email: user.email, country: user.country, auth: { role: 'player' },
      profile: me(user, context).profile, token, email_verified: true, firebase: { refreshToken: refresh },
      account: [{ uuid: uuidOf('acc00000', 1), type: 'korvcent', balance: user.balance }] };
  }

  function me(user, context) {
    return { uuid: user.uuid, auth: { role: 'player' }, account: [{ balance: user.balance }],
      profile: { nickname: { value: user.nickname }, head: { value: user.avatar || url(context, '/static/avatar.png') } } };
  }

  function cartEntry(e, context) {
    const s = storeById(e.store_id);
    return { ...e, store: s ? storeRecord(s, context) : null };
  }

  function commentRecord(c, context) {
    return { uuid: c.uuid, store_id: c.store_id, vote: c.vote, comment: c.comment, created_at: c.created_at,
      updated_at: c.updated_at || c.created_at, user: person(c.nickname, c.user_uuid || uuidOf('c0c0c0c0', 0), context),
      store: storeById(c.store_id) ? storeRecord(storeById(c.store_id), context) : null };
  }

  function article(a) {
    return { uuid: a.uuid, category: a.category, headline: a.headline, text: a.text, hyperlinks: [], meta: {}, t: [],
      state: 1, broadcast_state: 1, broadcast_path: '', published_at: a.published_at, created_at: a.published_at,
      updated_at: a.published_at, tags: [] };
  }

  const now = () => new Date().toISOString();
  const page = (items) => ({ list: items, totalCount: items.length });

  const resolvers = {
    getConfig: (_args, context) => {
      const base = baseOf(context);
      const group = (name, path) => ({ classifyDomain: name, baseUrl: base + path, cdnBaseUrl: base, storageBaseUrl: base });
      return { env: 'sample', korvanta: group('korvanta', '/site'), quillspire: group('quillspire', '/quillspire'),
        quillspireCore: group('quillspire-core', '/quillspire'), pay: group('pay', '/pay'),
        account: group('account', '/account'), korvantaAdmin: group('admin', '/admin') };
    },
    firebaseLogin: ({ email }, context) => signInNode(email, context),
    firebaseSignup: ({ email }, context) => signInNode(email, context),
    firebaseSignin: ({ email }, context) => signInNode(email, context),
    firebaseSendEmailVerification: () => true,
    firebaseSendPasswordResetEmail: () => true,
    firebaseRefreshToken: ({ refreshToken }) => {
      const email = tokens.get(refreshToken);
      if (!email) throw refusal(NOT_SIGNED);
      const { token, refresh } = signIn(email);
      return { access_token: token, refresh_token: refresh };
    },
    setUserCountry: ({ country }, context) => {
      const user = userOf(context);
      user.country = country;
      return { uuid: user.uuid, country };
    },
    setUserRegister: (args) => ({ ...args, created_at: now(), updated_at: now() }),
    me: (_args, context) => me(userOf(context), context),
    setUser: ({ profile }, context) => {
      const user = userOf(context);
      if (profile && profile.nickname && typeof profile.nickname.value === 'string') user.nickname = profile.nickname.value;
      if (profile && profile.head && typeof profile.head.value === 'string') user.avatar = profile.head.value;
      return { profile: me(user, context).profile };
    },

    findClassify: ({ namespace }) => {
      const ns = String(namespace || '');
      if (ns.endsWith('/configuration/pages/index')) return { list: [{ value: { seo: {}, list: catalogue.home || [] } }] };
      if (ns.endsWith('/price/recharge')) return { list: [{ value: { plans: catalogue.plans || [] } }] };
      return { list: [] };
    },
    findStore: ({ id, keywords }, context) => {
      const ids = list(id);
      const words = (list(keywords) || []).map((w) => String(w).toLowerCase()).filter(Boolean);
      const found = (catalogue.stores || []).filter((s) => (!ids || ids.map(Number).includes(s.id)) &&
        words.every((w) => `${s.title} ${s.brief} ${(s.tags || []).map((t) => t.name).join(' ')}`.toLowerCase().includes(w)));
      return page(found.map((s) => storeRecord(s, context)));
    },
    findStoreAssetBundleUrl: ({ id, os }, context) => (list(id) || []).map(Number).filter(storeById).map((n) => ({
      id: n, os, official_app: { url: `${baseOf(context)}/games/${n}/official.ab` },
      trial_app: storeById(n).trial ? { url: `${baseOf(context)}/games/${n}/trial.ab` } : {},
    })),
    findCartStore: ({ state }, context) => {
      const states = list(state);
      const user = userOf(context);
      return page(user.cart.filter((e) => !states || states.map(Number).includes(e.state)).map((e) => cartEntry(e, context)));
    },
    addCartStore: ({ store_id }, context) => {
      const user = userOf(context);
      const s = storeById(store_id);
      if (!s) throw refusal('STORE_NOT_FOUND');
      if (user.cart.some((e) => e.store_id === s.id && e.state === 1)) throw refusal('ALREADY_OWNED');
      let entry = user.cart.find((e) => e.store_id === s.id && e.state === 0);
      if (!entry) {
        const n = next();
        entry = { id: n, uuid: uuidOf('ca7ca7ca', n), store_id: s.id, platform_key: 'korvanta', country: 'default',
          price: s.price, discount: 0, state: 0, meta: {}, created_at: now(), updated_at: now() };
        user.cart.push(entry);
      }
      return cartEntry(entry, context);
    },
    delCartStore: ({ uuid }, context) => {
      const user = userOf(context);
      const i = user.cart.findIndex((e) => e.uuid === uuid && e.state === 0);
      if (i < 0) throw refusal('CART_ENTRY_NOT_FOUND');
      user.cart.splice(i, 1);
      return uuid;
    },
    addCartCheckout: ({ cart_store_uuid }, context) => {
      const user = userOf(context);
      const wanted = list(cart_store_uuid) || [];
      const entries = user.cart.filter((e) => e.state === 0 && wanted.includes(e.uuid));
      if (entries.length === 0 || entries.length !== new Set(wanted).size) throw refusal('CART_ENTRY_NOT_FOUND');
      const total = entries.reduce((sum, e) => sum + e.price, 0);
      if (total > user.balance) throw refusal('INSUFFICIENT_BALANCE');
      user.balance -= total;
      const n = next();
      const paid = now();
      for (const e of entries) {
        e.state = 1;
        e.updated_at = paid;
        user.orders.push({ uuid: uuidOf('0rde0000', next()), store_id: e.store_id, platform_key: 'korvanta', type: 1,
          country: 'default', price: e.price, discount: 0, state: 1, settled: 0, meta: {}, paid_at: paid,
          created_at: paid, updated_at: paid });
      }
      return { id: n, uuid: uuidOf('c4ec0000', n), country: 'default', price: total, discount: 0, created_at: paid,
        updated_at: paid, cart_checkout_store: entries.map((e) => cartEntry(e, context)) };
    },
    findStoreOrder: ({ state, store_id }, context) => {
      const user = userOf(context);
      const states = list(state), ids = list(store_id);
      return page(user.orders.filter((o) => (!states || states.map(Number).includes(o.state)) &&
        (!ids || ids.map(Number).includes(o.store_id))).map((o) => ({
        ...o, store: storeRecord(storeById(o.store_id), context), user: person(user.nickname, user.uuid, context),
        seller: person('Korvanta', uuidOf('5e11e700', 1), context) })));
    },
    addWishlist: ({ store_id, memo }, context) => {
      const user = userOf(context);
      const s = storeById(store_id);
      if (!s) throw refusal('STORE_NOT_FOUND');
      let entry = user.wishlist.find((w) => w.store_id === s.id);
      if (!entry) {
        const n = next();
        entry = { uuid: uuidOf('3157e000', n), store_id: s.id, memo: memo === undefined ? null : memo, created_at: now(), updated_at: now() };
        user.wishlist.push(entry);
      }
      return { ...entry, store: storeRecord(s, context) };
    },
    delWishlist: ({ uuid }, context) => {
      const user = userOf(context);
      const i = user.wishlist.findIndex((w) => w.uuid === uuid);
      if (i < 0) throw refusal('WISHLIST_ENTRY_NOT_FOUND');
      user.wishlist.splice(i, 1);
      return uuid;
    },
    addStoreComment: ({ store_id, vote, comment }, context) => {
      const user = userOf(context);
      if (!storeById(store_id)) throw refusal('STORE_NOT_FOUND');
      const n = next();
      const c = { uuid: uuidOf('c0331e00', n), store_id: Number(store_id), vote, comment, created_at: now(),
        nickname: user.nickname, user_uuid: user.uuid };
      comments.unshift(c);
      return commentRecord(c, context);
    },
    setStoreComment: ({ uuid, vote, comment }, context) => {
      const user = userOf(context);
      const c = comments.find((x) => x.uuid === uuid && x.user_uuid === user.uuid);
      if (!c) throw refusal('COMMENT_NOT_FOUND');
      Object.assign(c, { vote, comment, updated_at: now() });
      return commentRecord(c, context);
    },
    findStoreComment: ({ store_id }, context) => {
      const ids = (list(store_id) || []).map(Number);
      return page(comments.filter((c) => ids.includes(c.store_id)).map((c) => commentRecord(c, context)));
    },
    findArticle: ({ uuid, keywords }) => {
      const ids = list(uuid);
      const words = (list(keywords) || []).map((w) => String(w).toLowerCase()).filter(Boolean);
      return page((catalogue.articles || []).filter((a) => (!ids || ids.includes(a.uuid)) &&
        words.every((w) => `${a.headline} ${a.text}`.toLowerCase().includes(w))).map(article));
    },
    findPaymentProvider: () => page(catalogue.paymentProviders || []),
    findPaymentMethod: () => [],
    getStoreConfig: () => ({}),
    addStorePlayTime: () => ({ uuid: uuidOf('91a70000', next()) }),
    setStorePlayTime: ({ uuid }) => ({ uuid }),
  };
  // Every mutation may change the state.
  const kept = {};
  for (const [name, fn] of Object.entries(resolvers)) {
    kept[name] = /^(firebase|set|add|del)/.test(name) ? (args, context) => {
      const out = fn(args, context);
      save();
      return out;
    } : fn;
  }
  return kept;
}

module.exports = { schema, builtIn, createSampleStore };
