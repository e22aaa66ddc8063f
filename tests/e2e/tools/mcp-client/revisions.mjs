// Each protocol revision the server speaks, opened by the official SDK clients as a host of that revision
// would: the handshake (initialize, or server/discover for the revisions without one) and then one tool
// call, each on a server process of its own. `node revisions.mjs COMMAND ARGS...` prints one line per
// client and revision:
//
//   "<revision> <package>@<version> ok via=<initialize|discover> negotiated=<version> isError=<bool> text=<first text>"
//   "<revision> <package>@<version> refused <error name> supported=<list>"  (a revision it must refuse)
//   "<revision> <package>@<version> FAIL <why>"
//
// and ends with status 1 when any line is a FAIL. The tool called is $MCP_TOOL (duzivo_latest).
import { Client, UnsupportedProtocolVersionError } from '@modelcontextprotocol/client';
import { StdioClientTransport } from '@modelcontextprotocol/client/stdio';
import { Client as ClientV1 } from '@modelcontextprotocol/sdk/client/index.js';
import { StdioClientTransport as StdioClientTransportV1 } from '@modelcontextprotocol/sdk/client/stdio.js';
import { readFileSync } from 'node:fs';

const [command, ...args] = process.argv.slice(2);
const tool = process.env.MCP_TOOL ?? 'duzivo_latest';
const info = { name: 'e2e-revisions', version: '1' };
const label = (name) => {
  const pkg = JSON.parse(readFileSync(new URL(`./node_modules/${name}/package.json`, import.meta.url), 'utf8'));
  return `${pkg.name}@${pkg.version}`;
};
const v2 = label('@modelcontextprotocol/client');
const v1 = label('@modelcontextprotocol/sdk');
let failed = false;
const say = (line) => process.stdout.write(line + '\n');

async function run(revision, sdk, makeClient, makeTransport) {
  const client = makeClient();
  const transport = makeTransport({ command, args, env: { ...process.env }, stderr: 'pipe' });
  // The previous major keeps the version it agreed on to itself, but hands it to a transport that asks.
  if (!transport.setProtocolVersion) transport.setProtocolVersion = (version) => { transport.protocolVersion = version; };
  try {
    await client.connect(transport);
    const via = client.getDiscoverResult?.() ? 'discover' : 'initialize';
    const negotiated = client.getNegotiatedProtocolVersion?.() ?? transport.protocolVersion;
    if (client.getServerVersion()?.name !== 'dovrin') throw new Error(`server ${JSON.stringify(client.getServerVersion())}`);
    const result = await client.callTool({ name: tool, arguments: {} });
    const text = result.content.find((b) => b.type === 'text')?.text ?? '';
    say(`${revision} ${sdk} ok via=${via} negotiated=${negotiated} isError=${result.isError} text=${text.split('\n')[0]}`);
  } catch (error) {
    if (error instanceof UnsupportedProtocolVersionError) {
      say(`${revision} ${sdk} refused ${error.constructor.name} supported=${error.data?.supported?.join(',')}`);
    } else {
      failed = true;
      say(`${revision} ${sdk} FAIL ${String(error?.message ?? error).split('\n')[0]}`);
    }
  } finally {
    await client.close().catch(() => {});
  }
}

// The newest revision: a host that speaks both eras probes with server/discover and stays there.
await run('2026-07-28', v2, () => new Client(info, { versionNegotiation: { mode: 'auto' } }), (p) => new StdioClientTransport(p));
// The handshake revisions, each asked for alone.
for (const revision of ['2025-11-25', '2025-06-18', '2025-03-26', '2024-11-05']) {
  await run(revision, v2, () => new Client(info, { supportedProtocolVersions: [revision] }), (p) => new StdioClientTransport(p));
}
// The previous major, still in most hosts: it asks for its newest, 2025-11-25.
await run('2025-11-25', v1, () => new ClientV1(info), (p) => new StdioClientTransportV1(p));
// A revision the server cannot speak, named in each request: refused with the ones it can.
await run('2099-01-01', v2, () => new Client(info, { versionNegotiation: { mode: { pin: '2099-01-01' } } }), (p) => new StdioClientTransport(p));
process.exit(failed ? 1 : 0);
