// POWER9's count of trailing zeros, which a POWER8 lacks.
	.machine power9
	.abiversion 2
	.text
	.globl	main
	.type	main, @function
main:
	cnttzw	4, 4
	li	3, 0
	blr
	.section .note.GNU-stack, "", @progbits
