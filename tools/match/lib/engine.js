// A UCI engine as a child process: lines in, lines out, and how it ended.
// The command runs through the shell, so it may carry arguments or a wrapper
// ("wine build-win/brenk4.exe"); "exec" keeps the engine itself as the child,
// so that a kill reaches the engine and not only a shell.
import { spawn } from 'node:child_process';

export function engineStart(command) {
  const child = spawn('/bin/sh', ['-c', 'exec ' + command], { stdio: ['pipe', 'pipe', 'pipe'] });
  const eng = {
    child,
    lines: [],          // lines not yet taken by a waiter: [{text, time}]
    waiter: null,       // {match, resolve, timer}
    stderr: '',
    exited: false,
    exitCode: null,
    exitSignal: null,
    spawnError: null,
    onLine: null,       // optional observer of every line (for the transcript)
  };
  let partial = '';
  child.stdout.setEncoding('latin1');
  child.stdout.on('data', (chunk) => {
    // Stamp the time as the data arrives: the clock stops when the bestmove
    // line is read, not when a later piece of the game loop gets to it.
    const time = performance.now();
    partial += chunk;
    let nl;
    while ((nl = partial.indexOf('\n')) >= 0) {
      // White space at either end of a line means nothing to a GUI (some
      // engines end their pv with a space): read it as a GUI does.
      const text = partial.slice(0, nl).trim();
      partial = partial.slice(nl + 1);
      engineDeliver(eng, { text, time });
    }
  });
  child.stderr.setEncoding('latin1');
  child.stderr.on('data', (chunk) => {
    if (eng.stderr.length < 4096) eng.stderr += chunk;
  });
  child.on('error', (err) => { eng.spawnError = err.message; });
  child.on('exit', (code, signal) => {
    eng.exited = true;
    eng.exitCode = code;
    eng.exitSignal = signal;
    if (eng.waiter) engineWake(eng, null);
  });
  // Writing to an engine that has died raises EPIPE; the exit is what counts.
  child.stdin.on('error', () => {});
  return eng;
}

function engineDeliver(eng, line) {
  if (eng.onLine) eng.onLine(line);
  if (eng.waiter && eng.waiter.match(line.text)) {
    engineWake(eng, line);
    return;
  }
  eng.lines.push(line);
}

function engineWake(eng, line) {
  const w = eng.waiter;
  eng.waiter = null;
  clearTimeout(w.timer);
  w.resolve(line);
}

export function engineSend(eng, text) {
  if (eng.exited || eng.child.stdin.destroyed) return;
  eng.child.stdin.write(text + '\n');
}

// Resolves with the first line (queued or new) for which match() holds, or
// with null on timeout or exit. Lines before it stay queued in eng.lines.
export function engineWait(eng, match, timeoutMs) {
  const i = eng.lines.findIndex((l) => match(l.text));
  if (i >= 0) return Promise.resolve(eng.lines.splice(i, 1)[0]);
  if (eng.exited) return Promise.resolve(null);
  return new Promise((resolve) => {
    const timer = setTimeout(() => engineWake(eng, null), timeoutMs);
    eng.waiter = { match, resolve, timer };
  });
}

// Takes every queued line (the info lines of a finished search, say).
export function engineDrain(eng) {
  const out = eng.lines;
  eng.lines = [];
  return out;
}

export function engineExited(eng, timeoutMs) {
  if (eng.exited) return Promise.resolve(true);
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve(false), timeoutMs);
    eng.child.once('exit', () => { clearTimeout(timer); resolve(true); });
  });
}

export function engineKill(eng) {
  if (!eng.exited) eng.child.kill('SIGKILL');
}
