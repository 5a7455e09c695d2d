#!/usr/bin/env bash
echo pack "$@"
