// Plays the games the main thread hands over, one at a time. Each game runs
// in its own worker so that work on other games never delays the reading of
// this game's "bestmove" and so never charges an engine's clock.
import { parentPort, workerData } from 'node:worker_threads';
import { gamePlay } from './lib/game.js';

parentPort.on('message', async (job) => {
  if (job === null) { process.exit(0); }
  let rec;
  try {
    rec = await gamePlay(job, workerData);
  } catch (err) {
    rec = { index: job.index, error: String(err && err.stack || err) };
  }
  parentPort.postMessage(rec);
});
