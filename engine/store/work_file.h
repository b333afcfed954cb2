// The work file: 512-byte blocks of 128 words, block 0 its header.
#pragma once

#include <cstdint>
#include <string>

// 0 on success.
int open_work_file(const std::string& path);
void close_work_file();
int read_work_block(std::int32_t block, std::int32_t words[128]);
int write_work_block(std::int32_t block, const std::int32_t words[128]);
void delete_block_scratch_files();
