'use strict';
// The platform API schema: every operation of the story player and of the store front, with
// nullable results so that a fixture gives only what a test reads. Resolvers answer from the
// fixture entry picked for the field (see server.js); a field without an entry resolves to null.
// The small fields ping, echo, requestHeaders and fail serve the transport tests.

const schema = `
  scalar JSON
  scalar UInt
  scalar UUID
  scalar DateTime

  input UserRegisterInput {
    type: String
    origin_host: String
    search_word: String
    utm_source: String
    utm_medium: String
    utm_campaign: String
    utm_content: String
    utm_term: String
    meta: JSON
  }

  input PaginationInput {
    offset: JSON
    page: JSON
    pageSize: JSON
    start: JSON
    limit: JSON
    orderField: JSON
  }

  type Person { uuid: UUID social: JSON profile: JSON metadata: JSON }
  type PageInfo {
    offset: JSON page: JSON pageSize: JSON start: JSON limit: JSON orderField: JSON count: JSON
    hasNextPage: JSON hasPreviousPage: JSON
  }
  type TagLang { id: JSON lang: JSON name: JSON created_at: JSON updated_at: JSON }
  type Tag { id: JSON name: JSON scope: JSON category: JSON created_at: JSON updated_at: JSON tag_lang: [TagLang] }
  type TagBind {
    id: JSON tag_id: JSON bind_key: JSON scope: JSON scope_uuid: JSON created_at: JSON updated_at: JSON tag: Tag
  }
  type StoreActivity {
    uuid: JSON store_id: JSON title: JSON content: JSON percentage_discount: JSON count: JSON meta: JSON t: JSON
    started_at: JSON ended_at: JSON state: JSON created_at: JSON updated_at: JSON
  }
  type StoreAgent {
    uuid: JSON store_id: JSON rate: JSON state: JSON meta: JSON created_at: JSON updated_at: JSON user: Person
  }
  type StoreInfo {
    id: JSON uuid: JSON store_id: JSON language: JSON name: JSON brief: JSON introduction: JSON labels: JSON
    data: JSON created_at: JSON updated_at: JSON
  }
  type StorePrice { id: JSON uuid: JSON store_id: JSON country: JSON korvcent: JSON created_at: JSON updated_at: JSON }
  type StoreStats { like_count: JSON comment_count: JSON vote1_count: JSON order1_count: JSON wishlist_count: JSON }
  type Store {
    id: JSON uid: JSON uuid: JSON platform_key: JSON type: JSON auth_type: JSON reward_minimum: JSON
    release_type: JSON default_lang: JSON categories: JSON support_platform: JSON game_pack: JSON word_count: JSON
    start_preview_at: JSON submitted_at: JSON released_at: JSON created_at: JSON updated_at: JSON
    store_activity: [StoreActivity] store_agent: [StoreAgent] store_info: [StoreInfo] store_price: [StorePrice]
    store_stats: StoreStats user: Person author: Person tags: [Tag] tag_bind: [TagBind]
  }
  type StorePage { list: [Store] totalCount: JSON pageInfo: PageInfo }

  type Account {
    uuid: JSON type: JSON balance: JSON deposit: JSON withdraw: JSON reward: JSON profit: JSON consume: JSON
    remit_in: JSON remit_out: JSON refund: JSON pending: JSON created_at: JSON updated_at: JSON
  }
  type SignInUser {
    uuid: JSON email: JSON firebase_uid: JSON country: JSON auth: JSON profile: JSON metadata: JSON
    created_at: JSON updated_at: JSON firebase: JSON token: JSON email_verified: JSON account: [Account]
  }
  type Me { uuid: JSON auth: JSON social: JSON profile: JSON metadata: JSON account: [Account] }
  type UserCountry { uuid: JSON country: JSON }
  type UserRegister {
    type: JSON origin_host: JSON search_word: JSON utm_source: JSON utm_medium: JSON utm_campaign: JSON
    utm_content: JSON utm_term: JSON ip: JSON meta: JSON created_at: JSON updated_at: JSON
  }
  type UserProfile { profile: JSON }
  type EndpointGroup {
    classifyDomain: String baseUrl: String apiBaseUrl: String apiGraphQLUrl: String cdnBaseUrl: String
    storageApiGraphQLUrl: String storageBaseUrl: String
  }
  type Config {
    env: String account: EndpointGroup quillspire: EndpointGroup quillspireCore: EndpointGroup pay: EndpointGroup
    korvanta: EndpointGroup korvantaAdmin: EndpointGroup
  }
  type Classify { value: JSON }
  type ClassifyPage { list: [Classify] }

  type CartStore {
    id: JSON uuid: JSON store_id: JSON platform_key: JSON country: JSON price: JSON discount: JSON state: JSON
    meta: JSON created_at: JSON updated_at: JSON store: Store
  }
  type CartStorePage { list: [CartStore] totalCount: JSON pageInfo: PageInfo }
  type CartCheckoutStore {
    id: JSON uuid: JSON store_id: JSON country: JSON price: JSON discount: JSON state: JSON created_at: JSON
    updated_at: JSON store: Store
  }
  type CartCheckout {
    id: JSON uuid: JSON country: JSON price: JSON discount: JSON created_at: JSON updated_at: JSON
    cart_checkout_store: [CartCheckoutStore]
  }
  type StoreOrder {
    uuid: JSON store_id: JSON platform_key: JSON type: JSON country: JSON price: JSON discount: JSON state: JSON
    settled: JSON meta: JSON paid_at: JSON refund_at: JSON settled_at: JSON created_at: JSON updated_at: JSON
    store: Store user: Person seller: Person
  }
  type StoreOrderPage { list: [StoreOrder] totalCount: JSON pageInfo: PageInfo }
  type Wishlist { uuid: JSON store_id: JSON memo: JSON created_at: JSON updated_at: JSON store: Store }
  type StoreComment {
    uuid: JSON store_id: JSON vote: JSON comment: JSON created_at: JSON updated_at: JSON user: Person store: Store
  }
  type StoreCommentPage { list: [StoreComment] totalCount: JSON pageInfo: PageInfo }
  type Article {
    uuid: JSON category: JSON headline: JSON text: JSON hyperlinks: JSON meta: JSON t: JSON state: JSON
    broadcast_state: JSON broadcast_path: JSON broadcast_started_at: JSON broadcast_ended_at: JSON
    published_at: JSON created_at: JSON updated_at: JSON tags: [Tag]
  }
  type ArticlePage { list: [Article] totalCount: JSON pageInfo: PageInfo }
  type PaymentProviderMethod { method: JSON support_currency: JSON }
  type PaymentProvider { id: JSON provider_key: JSON name: JSON payment_provider_method: [PaymentProviderMethod] }
  type PaymentProviderPage { list: [PaymentProvider] totalCount: JSON pageInfo: PageInfo }
  type PlayTime { uuid: JSON }

  type Query {
    ping: String!
    echo(text: String!): String!
    requestHeaders: JSON

    getConfig: Config
    me(role: String): Me
    findStore(
      id: [UInt!], user_uuid: [UUID!], search_type: String, status: String, tag_id: [UInt],
      platform_key: [String!], type: [UInt!], release_type: [UInt!], categories: [String!], labels: [String!],
      condition: JSON, keywords: [String!], q: PaginationInput
    ): StorePage
    findStoreAssetBundleUrl(id: [UInt!], os: String!): JSON
    findCartStore(platform_key: [String!], state: [UInt!], user_uuid: UUID, q: PaginationInput): CartStorePage
    findStoreOrder(
      platform_key: [String!], store_id: [UInt!], user_uuid: UUID, seller_user_uuid: UUID, type: [UInt!],
      country: [String!], state: [UInt!], settled: [UInt!], updated_at_start: DateTime, updated_at_end: DateTime,
      created_at_start: DateTime, created_at_end: DateTime, q: PaginationInput
    ): StoreOrderPage
    findStoreComment(store_id: [UInt!], q: PaginationInput): StoreCommentPage
    findArticle(
      uuid: [UUID!], category: [String!], keywords: [String!], condition: JSON, state: [UInt!],
      broadcast_state: [UInt!], broadcast_path: [String!], published_at_start: DateTime, published_at_end: DateTime,
      updated_at_start: DateTime, updated_at_end: DateTime, created_at_start: DateTime, created_at_end: DateTime,
      q: PaginationInput
    ): ArticlePage
    findClassify(namespace: String): ClassifyPage
    findPaymentProvider(
      id: [UInt!], provider_key: [String!], appid: [String!], state: [UInt!], method: [String!],
      support_currency: String, q: PaginationInput
    ): PaymentProviderPage
    findPaymentMethod(platform: String): JSON
    getStoreConfig(id: UInt!, path: String): JSON
  }

  type Mutation {
    fail(message: String!, code: String): Boolean

    firebaseLogin(email: String!, password: String!, lang: String, register: UserRegisterInput): SignInUser
    firebaseSignup(email: String!, password: String!, lang: String, register: UserRegisterInput): SignInUser
    firebaseSignin(email: String!, password: String!, lang: String, register: UserRegisterInput): SignInUser
    firebaseSendEmailVerification(lang: String): JSON
    firebaseSendPasswordResetEmail(email: String!, lang: String): JSON
    firebaseRefreshToken(refreshToken: String!): JSON
    setUserCountry(country: String!): UserCountry
    setUserRegister(
      type: String, origin_host: String, search_word: String, utm_source: String, utm_medium: String,
      utm_campaign: String, utm_content: String, utm_term: String, meta: JSON
    ): UserRegister
    setUser(auth: JSON, profile: JSON, metadata: JSON): UserProfile
    preRechargeAccount(currency_id: String!, amount: [UInt!]): JSON
    addCartStore(store_id: UInt!): CartStore
    delCartStore(uuid: UUID!): JSON
    addCartCheckout(cart_store_uuid: [UUID!]!): CartCheckout
    addWishlist(store_id: UInt!, memo: String): Wishlist
    delWishlist(uuid: UUID!): JSON
    addStoreComment(store_id: UInt!, vote: Int!, comment: String!): StoreComment
    setStoreComment(uuid: UUID!, vote: Int!, comment: String!): StoreComment
    addStorePlayTime(
      store_id: UInt!, type: String!, started_at: DateTime!, ended_at: DateTime!, client: String, device: String,
      meta: JSON
    ): PlayTime
    setStorePlayTime(uuid: UUID!, ended_at: DateTime!, status: UInt): PlayTime
  }
`;

const builtIn = {
  ping: () => 'pong',
  echo: ({ text }) => text,
  requestHeaders: (_args, context) => context.headers,
  fail: ({ message, code }) => {
    const error = new Error(message);
    if (code) error.code = code;
    throw error;
  },
};

module.exports = { schema, builtIn };
