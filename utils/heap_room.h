#pragma once
// Room on the heap for the many small lists of a surface build.
//
// A build makes one small block per face, edge or point list, each carved
// from the top of the heap as it comes. Fresh heap memory costs a page fault
// per 4 KiB page on first touch; for millions of lists those faults outweigh
// the filling. reserve_heap_room grows the free top of the heap to the bytes
// the lists will take, asks the system to back it with huge pages and maps
// it at once. It is only a hint: the allocations and their contents are the
// same either way. With the GNU allocator, which alone it acts on, blocks
// from 512 KiB get maps of their own once a reservation has grown the heap
// (the allocator adapts that size to the program until then).

#include <cstddef>

// Heap bytes that a list of n ints takes with its block header.
std::size_t heap_list_bytes(std::size_t n);
// Makes the next `bytes` of small allocations come from heap room backed by
// huge pages where the system grants them; nothing for small amounts.
void reserve_heap_room(std::size_t bytes);
