// An AI agent's host as the scenarios drive it: the MCP SDK's own client starts the server command over
// stdio and does the handshake, then this takes one command per line on stdin and answers one line each:
//
//   list                      -> "tools <json array of tool names>"
//   call NAME [JSON-ARGS]     -> "progress <n>" for each progress notification, then
//                                "result <true|false (isError)> [image paths...]"; the result's text
//                                blocks, joined by line feeds, go to the file $MCP_TEXT when set
//   bench N NAME [JSON-ARGS]  -> N calls one after another: "timing n=N p50=<ms> p95=<ms> max=<ms>"
//   quit (or end of input)    -> "exit <status> stderr=<bytes the server wrote to stderr>"
//
// Every result's image blocks are checked (decodable PNG/JPEG, at most 2000 px a side, at most
// 1,000,000 bytes) and written to $MCP_IMAGES (when set) as call<N>-<i>.<ext>, named on the result
// line. Anything the SDK reports as a protocol fault ends the client with status 2 and a line on stderr.
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StdioClientTransport } from '@modelcontextprotocol/sdk/client/stdio.js';
import { writeFileSync } from 'node:fs';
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

async function call(client, calls, name, argsText) {
  const result = await client.callTool({ name, arguments: parseArgs(argsText) }, undefined, {
    ...NO_TIMEOUT,
    onprogress: (p) => say(`progress ${p.progress}`),
  });
  checkResult(result);
  const images = checkImages(result, calls);
  const texts = result.content.filter((b) => b.type === 'text').map((b) => b.text);
  if (process.env.MCP_TEXT) writeFileSync(process.env.MCP_TEXT, texts.join('\n') + '\n');
  say(['result', String(result.isError), ...images].join(' '));
}

async function bench(client, count, name, argsText) {
  const args = parseArgs(argsText);
  const times = [];
  for (let i = 0; i < count; i++) {
    const started = performance.now();
    const result = await client.callTool({ name, arguments: args }, undefined, NO_TIMEOUT);
    times.push(performance.now() - started);
    checkResult(result);
    if (result.isError) fail(`a timed call failed: ${JSON.stringify(result).slice(0, 300)}`);
  }
  times.sort((a, b) => a - b);
  const pick = (q) => times[Math.min(times.length - 1, Math.max(0, Math.round(q * times.length) - 1))];
  say(`timing n=${times.length} p50=${pick(0.5).toFixed(1)} p95=${pick(0.95).toFixed(1)} max=${times.at(-1).toFixed(1)}`);
}

async function main() {
  const [command, ...args] = process.argv.slice(2);
  // A host hands the server its whole environment (display, data folders), not the SDK's short list.
  const transport = new StdioClientTransport({ command, args, env: { ...process.env }, stderr: 'pipe' });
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
