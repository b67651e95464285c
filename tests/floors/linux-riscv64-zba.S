// A shift-and-add of the Zba extension, which an RV64GC such as the SiFive U54 lacks.
	.attribute arch, "rv64gc_zba"
	.text
	.globl	main
	.type	main, @function
main:
	sh1add	a1, a1, a1
	li	a0, 0
	ret
	.section .note.GNU-stack, "", @progbits
