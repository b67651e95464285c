/*
 * Starts each command of a list many times, interleaved, and prints one line per run: the
 * command's index in the list and the nanoseconds from starting it to reaping it. The commands are
 * started directly, with no shell or launcher between, so a time is the program's own start-up,
 * run and exit.
 *
 * usage: timer ROUNDS WARMUP LIST
 *
 * Each line of LIST is LABEL|INPUT|LOCALE|PROGRAM ARG..., the arguments separated by single spaces;
 * the program is a path, given INPUT as its standard input, /dev/null as its standard output, and
 * the timer's environment without its locale variables and with LC_ALL=LOCALE, so that every
 * command runs in the locale named for it whatever the caller's is. Every
 * round runs each command once, in a new order, so that the machine's drift falls on all of them
 * alike; the WARMUP rounds are not printed. After them every program is dropped from the page
 * cache and read back from disk by one more round that is not printed either, so that all of them
 * are cached the same way, however they were written.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

enum { max_commands = 64, max_args = 16 };

struct command {
  char *input;
  char *argv[max_args + 1];
  char **envp;
};

static void die(const char *what) {
  perror(what);
  exit(2);
}

/* The timer's environment without LANG, LANGUAGE and LC_*, and with LC_ALL=locale. */
static char **environment(const char *locale) {
  size_t n = 0;
  while (environ[n] != NULL) {
    ++n;
  }
  char **envp = calloc(n + 2, sizeof *envp);
  if (envp == NULL) {
    die("calloc");
  }
  size_t k = 0;
  for (size_t i = 0; i < n; ++i) {
    const char *v = environ[i];
    if (strncmp(v, "LC_", 3) != 0 && strncmp(v, "LANG=", 5) != 0 &&
        strncmp(v, "LANGUAGE=", 9) != 0) {
      envp[k++] = environ[i];
    }
  }
  if (asprintf(&envp[k], "LC_ALL=%s", locale) == -1) {
    die("asprintf");
  }
  return envp;
}

static int parse(FILE *list, struct command *commands) {
  int n = 0;
  char *line = NULL;
  size_t size = 0;
  while (getline(&line, &size, list) > 0) {
    if (n == max_commands) {
      fputs("timer: too many commands\n", stderr);
      exit(2);
    }
    line[strcspn(line, "\n")] = '\0';
    char *input = strchr(line, '|');
    char *locale = input ? strchr(input + 1, '|') : NULL;
    char *program = locale ? strchr(locale + 1, '|') : NULL;
    if (program == NULL) {
      fprintf(stderr, "timer: not LABEL|INPUT|LOCALE|PROGRAM: %s\n", line);
      exit(2);
    }
    *locale++ = '\0';
    *program++ = '\0';
    struct command *c = &commands[n++];
    c->input = strdup(input + 1);
    c->envp = environment(locale);
    int k = 0;
    for (char *arg = strtok(program, " "); arg && k < max_args; arg = strtok(NULL, " ")) {
      c->argv[k++] = strdup(arg);
    }
    c->argv[k] = NULL;
  }
  free(line);
  return n;
}

static void drop_from_cache(const char *path) {
  const int fd = open(path, O_RDONLY);
  if (fd == -1 || posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) != 0) {
    die(path);
  }
  close(fd);
}

static int64_t now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

static int64_t run(const struct command *c) {
  const int in = open(c->input, O_RDONLY | O_CLOEXEC);
  const int out = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (in == -1 || out == -1) {
    die(c->input);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, 0);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  const int64_t start = now();
  pid_t pid;
  const int error = posix_spawn(&pid, c->argv[0], &actions, NULL, c->argv, c->envp);
  if (error != 0) {
    errno = error; /* posix_spawn returns its error and leaves errno as it was */
    die(c->argv[0]);
  }
  int status;
  if (waitpid(pid, &status, 0) == -1) {
    die("waitpid");
  }
  const int64_t took = now() - start;
  posix_spawn_file_actions_destroy(&actions);
  close(in);
  close(out);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fprintf(stderr, "timer: %s did not succeed\n", c->argv[0]);
    exit(2);
  }
  return took;
}

int main(int argc, char **argv) {
  if (argc != 4) {
    fputs("usage: timer ROUNDS WARMUP LIST\n", stderr);
    return 2;
  }
  const long rounds = strtol(argv[1], NULL, 10);
  const long warmup = strtol(argv[2], NULL, 10);
  FILE *list = fopen(argv[3], "r");
  if (list == NULL) {
    die(argv[3]);
  }
  static struct command commands[max_commands];
  const int n = parse(list, commands);
  fclose(list);

  int order[max_commands];
  for (int k = 0; k < n; ++k) {
    order[k] = k;
  }
  uint64_t seed = 20261222;
  for (long r = -warmup - 1; r < rounds; ++r) {
    if (r == -1) {
      sync();
      for (int k = 0; k < n; ++k) {
        drop_from_cache(commands[k].argv[0]);
      }
    }
    for (int k = n - 1; k > 0; --k) {
      seed = seed * 6364136223846793005u + 1442695040888963407u;
      const int j = (int)((seed >> 33) % (uint64_t)(k + 1));
      const int t = order[k];
      order[k] = order[j];
      order[j] = t;
    }
    for (int k = 0; k < n; ++k) {
      const int64_t took = run(&commands[order[k]]);
      if (r >= 0) {
        printf("%d %lld\n", order[k], (long long)took);
      }
    }
  }
  return 0;
}
