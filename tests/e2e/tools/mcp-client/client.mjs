// An AI agent's host as the scenarios drive it: the MCP SDK's own client starts the server command over
// stdio and does the handshake, then this takes one command per line on stdin and answers one line each:
//
//   list                      -> "tools <json array of tool names>"
//   call NAME [JSON-ARGS]     -> "progress <n>" for each progress notification, then
//                                "result <true|false (isError)> [image paths...]"; the result's text
//                                blocks, joined by line feeds, go to the file $MCP_TEXT when set
//                                or "error <code> <message>" when the server answers a JSON-RPC error
//   pad BYTES NAME            -> a call of NAME whose arguments carry a string of BYTES bytes; answered
//                                as call is
//   begin TAG[/MS] NAME [JSON-ARGS] -> starts a call without waiting for it (MS: the host's own time-out,
//                                after which the SDK cancels the request); when it settles, a line
//                                "done TAG " followed by what call would answer
//   cancel TAG                -> the host gives up on the call TAG begun: the SDK sends the cancellation
//   ping                      -> "pong <ms>"
//   bench N NAME [JSON-ARGS]  -> N calls one after another: "timing n=N p50=<ms> p95=<ms> max=<ms>"; each
//                                call's time in ms is also appended to the file $MCP_TIMES when set
//   quit (or end of input)    -> "exit <status> stderr=<bytes the server wrote to stderr>"
//
// With MCP_SERVER_ENV=default the server gets the SDK's default environment (HOME, LOGNAME, PATH, SHELL,
// TERM, USER) instead of the client's whole one. `node client.mjs --initialize VERSION COMMAND ARGS...`
// only sends an initialize request asking for VERSION and prints "initialized <the version answered>".
//
// Every result's image blocks are checked (decodable PNG/JPEG, at most 2000 px a side, at most
// 1,000,000 bytes) and written to $MCP_IMAGES (when set) as call<N>-<i>.<ext>, named on the result
// line. Anything the SDK reports as a protocol fault ends the client with status 2 and a line on stderr.
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StdioClientTransport } from '@modelcontextprotocol/sdk/client/stdio.js';
import { appendFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

const MAX_SIDE = 2000;
const MAX_BYTES = 1_000_000;
// Longer than any question may wait: the scenario's own read limits decide.
const NO_TIMEOUT = { timeout: 700_000 };

function fail(message) {
  process.stderr.write(`mcp client: ${message}\n`);
  process.exit(2);
}

const say = (line) => process.stdout.write(line + '\n');

function pngSize(data) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (data.length < 24 || !data.subarray(0, 8).equals(signature) || data.toString('latin1', 12, 16) !== 'IHDR') return null;
  return [data.readUInt32BE(16), data.readUInt32BE(20)];
}

function jpegSize(data) {
  if (data.length < 4 || data[0] !== 0xff || data[1] !== 0xd8) return null;
  for (let at = 2; at + 4 <= data.length; at += 2 + data.readUInt16BE(at + 2)) {
    if (data[at] !== 0xff) return null;
    const marker = data[at + 1];
    if ([0xc0, 0xc1, 0xc2].includes(marker) && at + 9 <= data.length) {
      return [data.readUInt16BE(at + 7), data.readUInt16BE(at + 5)];
    }
  }
  return null;
}

function checkImages(result, callNumber) {
  const folder = process.env.MCP_IMAGES;
  const paths = [];
  result.content.forEach((block, index) => {
    if (block.type !== 'image') return;
    if (!/^[A-Za-z0-9+/]*={0,2}$/.test(block.data)) fail(`image block ${index} is not base64`);
    const data = Buffer.from(block.data, 'base64');
    const png = block.mimeType === 'image/png';
    const size = png ? pngSize(data) : block.mimeType === 'image/jpeg' ? jpegSize(data) : null;
    if (!size) fail(`image block ${index} is no ${block.mimeType} image`);
    if (Math.max(...size) > MAX_SIDE || data.length > MAX_BYTES) {
      fail(`image block ${index} is ${size[0]}x${size[1]}, ${data.length} bytes: over what hosts accept`);
    }
    if (folder) {
      const path = join(folder, `call${callNumber}-${index}.${png ? 'png' : 'jpg'}`);
      writeFileSync(path, data);
      paths.push(path);
    }
  });
  return paths;
}

function parseArgs(text) {
  try {
    return text ? JSON.parse(text) : {};
  } catch {
    fail(`arguments are not JSON: ${text}`);
  }
}

function checkResult(result) {
  if (typeof result.isError !== 'boolean' || !Array.isArray(result.content)) {
    fail(`not a tool result: ${JSON.stringify(result).slice(0, 300)}`);
  }
}

// One call's answer as one line: its result, or the JSON-RPC error the server (or the SDK) gave instead.
async function answer(client, calls, name, args, options = {}) {
  let result;
  try {
    result = await client.callTool({ name, arguments: args }, undefined, {
      ...NO_TIMEOUT,
      onprogress: (p) => say(`progress ${p.progress}`),
      ...options,
    });
  } catch (error) {
    if (typeof error?.code !== 'number') throw error;
    return `error ${error.code} ${error.message}`;
  }
  checkResult(result);
  const images = checkImages(result, calls);
  const texts = result.content.filter((b) => b.type === 'text').map((b) => b.text);
  if (process.env.MCP_TEXT) writeFileSync(process.env.MCP_TEXT, texts.join('\n') + '\n');
  return ['result', String(result.isError), ...images].join(' ');
}

async function call(client, calls, name, argsText) {
  say(await answer(client, calls, name, parseArgs(argsText)));
}

// Calls begun and not yet settled, by tag: their abort controllers.
const begun = new Map();

function begin(client, calls, tagText, name, argsText) {
  const [tag, limit] = tagText.split('/');
  const controller = new AbortController();
  begun.set(tag, controller);
  const options = { signal: controller.signal, ...(limit ? { timeout: Number(limit) } : {}) };
  answer(client, calls, name, parseArgs(argsText), options)
    .then((line) => say(`done ${tag} ${line}`))
    .catch((error) => fail(error.stack ?? String(error)))
    .finally(() => begun.delete(tag));
}

async function bench(client, count, name, argsText) {
  const args = parseArgs(argsText);
  const times = [];
  for (let i = 0; i < count; i++) {
    const started = performance.now();
    const result = await client.callTool({ name, arguments: args }, undefined, NO_TIMEOUT);
    times.push(performance.now() - started);
    if (process.env.MCP_TIMES) appendFileSync(process.env.MCP_TIMES, `${times.at(-1).toFixed(2)}\n`);
    checkResult(result);
    if (result.isError) fail(`a timed call failed: ${JSON.stringify(result).slice(0, 300)}`);
  }
  times.sort((a, b) => a - b);
  const pick = (q) => times[Math.min(times.length - 1, Math.max(0, Math.round(q * times.length) - 1))];
  say(`timing n=${times.length} p50=${pick(0.5).toFixed(1)} p95=${pick(0.95).toFixed(1)} max=${times.at(-1).toFixed(1)}`);
}

// Only the initialize request, asking for `version`: prints the version the server answers.
async function initialize(transport, version) {
  const answered = new Promise((resolve) => { transport.onmessage = resolve; });
  await transport.start();
  await transport.send({
    jsonrpc: '2.0',
    id: 1,
    method: 'initialize',
    params: { protocolVersion: version, capabilities: {}, clientInfo: { name: 'e2e', version: '1' } },
  });
  const message = await answered;
  if (message.id !== 1 || !message.result) fail(`not an initialize result: ${JSON.stringify(message).slice(0, 300)}`);
  say(`initialized ${message.result.protocolVersion}`);
  await transport.close();
  process.exit(0);
}

async function main() {
  let argv = process.argv.slice(2);
  const version = argv[0] === '--initialize' ? argv[1] : undefined;
  if (version !== undefined) argv = argv.slice(2);
  const [command, ...args] = argv;
  // A host hands the server its whole environment (display, data folders), not the SDK's short list,
  // unless the scenario asks for the SDK's own default.
  const env = process.env.MCP_SERVER_ENV === 'default' ? undefined : { ...process.env };
  const transport = new StdioClientTransport({ command, args, env, stderr: 'pipe' });
  if (version !== undefined) return initialize(transport, version);
  let stderrBytes = 0;
  transport.stderr.on('data', (chunk) => { stderrBytes += chunk.length; });
  const client = new Client({ name: 'e2e', version: '1' });
  client.onerror = (error) => fail(`protocol fault: ${error.message}`);
  client.fallbackNotificationHandler = async (n) => fail(`an unexpected notification: ${JSON.stringify(n).slice(0, 200)}`);
  await client.connect(transport, NO_TIMEOUT);
  // The SDK keeps the child to itself; its exit status is what the scenario checks at the end.
  const exited = new Promise((resolve) => transport._process.once('exit', (code, signal) => resolve(signal ?? code)));
  const info = client.getServerVersion();
  if (info?.name !== 'dovrin') fail(`unexpected server: ${JSON.stringify(info)}`);
  say(`ready ${JSON.stringify(info)}`);

  let calls = 0;
  for await (const line of createInterface({ input: process.stdin })) {
    const [, word, second, rest = ''] = line.trim().match(/^(\S*)(?: (\S+))?(?: (.*))?$/s);
    if (word === 'list') {
      const { tools } = await client.listTools(undefined, NO_TIMEOUT);
      say(`tools ${JSON.stringify(tools.map((t) => t.name)).replaceAll(',', ', ')}`);
    } else if (word === 'call') {
      await call(client, ++calls, second, rest);
    } else if (word === 'pad') {
      say(await answer(client, ++calls, rest, { padding: 'x'.repeat(Number(second)) }));
    } else if (word === 'begin') {
      const [name, argsText] = rest.split(/ (.*)/s);
      begin(client, ++calls, second, name, argsText);
    } else if (word === 'cancel') {
      if (!begun.has(second)) fail(`no call ${second} is under way`);
      begun.get(second).abort('the host gave up');
    } else if (word === 'ping') {
      const started = performance.now();
      await client.ping(NO_TIMEOUT);
      say(`pong ${(performance.now() - started).toFixed(1)}`);
    } else if (word === 'bench') {
      const [name, argsText] = rest.split(/ (.*)/s);
      await bench(client, Number(second), name, argsText);
    } else if (word === 'quit') {
      break;
    } else if (word) {
      fail(`unknown command ${word}`);
    }
  }
  await transport.close();
  const status = await exited;
  await new Promise((resolve) => (transport.stderr.readableEnded ? resolve() : transport.stderr.once('end', resolve)));
  say(`exit ${status} stderr=${stderrBytes}`);
  process.exit(0);
}

main().catch((error) => fail(error.stack ?? String(error)));
