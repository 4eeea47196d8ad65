// One-time set-up of the engine's global tables for tests that call engine
// functions directly, in the order the program itself builds them.
#pragma once

// The static board tables and the hash keys.
void test_tables_once();
// Everything the one-time set-up of the program builds except the helper
// threads and the book: tables, option defaults, transposition, material and
// pawn tables, and the option-dependent evaluation settings.
void test_engine_once();
